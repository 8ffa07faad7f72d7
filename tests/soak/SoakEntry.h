#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <vector>

// One save a simulated user tried, as it was told: a line of its log. The tag is written
// into the saved row's notes, so that the row of each save can be found afterwards, and the
// person it was saved for (the employee's surname as the save found it) with it, so that a row
// found under another person (an id given again) is seen.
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
    QString person;
    qint64 endMs = 0;  // when the program answered: saves of one thing end in their commit order
    QString readBack;  // what the save's own row held when read again after its commit
    QStringList messages; // every message box the save showed, in order; the soak's own notes
                          // in brackets, "(state S native N)" for each refusal thrown

    QString format() const
    {
        QStringList fields{QString::number(user),
                           action,
                           QString::number(empid),
                           outcome == Outcome::Stored ? QStringLiteral("stored") : QStringLiteral("refused"),
                           QString::number(waitMs, 'f', 1),
                           tag,
                           from,
                           QString::number(amount, 'f', 2),
                           person,
                           QString::number(endMs),
                           readBack};
        for (QString m : messages)
            fields << m.replace(QLatin1Char('\t'), QLatin1Char(' '))
                          .replace(QLatin1Char('\n'), QLatin1Char(' '));
        return fields.join(QLatin1Char('\t'));
    }

    static bool parse(const QString& line, SoakEntry& entry)
    {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() < 11)
            return false;
        entry.user = f.at(0).toInt();
        entry.action = f.at(1);
        entry.empid = f.at(2).toLong();
        entry.outcome = f.at(3) == QLatin1String("stored") ? Outcome::Stored : Outcome::Refused;
        entry.waitMs = f.at(4).toDouble();
        entry.tag = f.at(5);
        entry.from = f.at(6);
        entry.amount = f.at(7).toDouble();
        entry.person = f.at(8);
        entry.endMs = f.at(9).toLongLong();
        entry.readBack = f.at(10);
        entry.messages = f.mid(11);
        return true;
    }
};

// A log as the checker's tests give it, row by row.
Q_DECLARE_METATYPE(std::vector<SoakEntry>)
