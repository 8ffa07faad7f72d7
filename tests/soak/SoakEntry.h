#pragma once

#include <QString>
#include <QStringList>

// One save a simulated user tried, as it was told: a line of its log. The tag is written
// into the saved row's notes, so that the row of each save can be found afterwards.
struct SoakEntry
{
    enum class Outcome
    {
        Stored,
        Refused
    };

    int user = 0;
    QString action; // "pay", "job", ...
    long empid = 0;
    Outcome outcome = Outcome::Refused;
    double waitMs = 0; // from the user's OK to the program's answer
    QString tag;
    QString from; // the row's start as stored ("yyyy-MM-dd")
    double amount = 0;
    QStringList messages; // every message box the save showed, in order

    QString format() const
    {
        QStringList fields{QString::number(user),
                           action,
                           QString::number(empid),
                           outcome == Outcome::Stored ? QStringLiteral("stored") : QStringLiteral("refused"),
                           QString::number(waitMs, 'f', 1),
                           tag,
                           from,
                           QString::number(amount, 'f', 2)};
        for (QString m : messages)
            fields << m.replace(QLatin1Char('\t'), QLatin1Char(' '))
                          .replace(QLatin1Char('\n'), QLatin1Char(' '));
        return fields.join(QLatin1Char('\t'));
    }

    static bool parse(const QString& line, SoakEntry& entry)
    {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() < 8)
            return false;
        entry.user = f.at(0).toInt();
        entry.action = f.at(1);
        entry.empid = f.at(2).toLong();
        entry.outcome = f.at(3) == QLatin1String("stored") ? Outcome::Stored : Outcome::Refused;
        entry.waitMs = f.at(4).toDouble();
        entry.tag = f.at(5);
        entry.from = f.at(6);
        entry.amount = f.at(7).toDouble();
        entry.messages = f.mid(8);
        return true;
    }
};
