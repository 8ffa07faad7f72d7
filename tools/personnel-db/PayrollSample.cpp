/*
 * Builds a small comma-separated payroll file in memory from a fixed table of people, then saves
 * it in one call; a failed save gives an empty path and leaves the cause in reason.
 */
#include "PayrollSample.h"

#include "SavedFile.h"

#include <QDir>
#include <QStringList>

QString WritePayrollSample(const QString& folder, QString& reason)
{
    struct Starter
    {
        const char* surname;
        const char* firstname;
        const char* title;
        const char* born;
        const char* town;
        double pay;
    };
    static const Starter starters[] = {
        {"Hollis", "Grace", "Mrs", "14/03/1985", "Leeds", 28500},
        {"Okafor", "Daniel", "Mr", "02/11/1990", "York", 31250.5},
        {"Brennan", "Siobhan", "Ms", "27/07/1978", "Harrogate", 42000},
        {"Patel", "Ravi", "Dr", "09/01/1982", "Wakefield", 56750},
        {"Lindqvist", "Erik", "Mr", "30/05/1995", "Bradford", 23100.75},
    };
    QByteArray data;
    int number = 0;
    for (const Starter& s : starters) {
        // Index 0 stays unused so that an index equals its column number counted from 1; mid(1)
        // drops it and leaves 65 columns, the unset ones empty between their commas.
        QStringList fields(66);
        fields[1] = QStringLiteral("N");
        // The increment must come before the address reads number: the first starter gets S00001
        // and 11 Station Road.
        fields[2] = QStringLiteral("S%1").arg(++number, 5, 10, QLatin1Char('0'));
        fields[3] = QLatin1String(s.surname);
        fields[4] = QLatin1String(s.firstname);
        fields[6] = QLatin1String(s.title);
        fields[7] = QLatin1String(s.born);
        fields[9] = QStringLiteral("%1 Station Road").arg(10 + number);
        fields[12] = QLatin1String(s.town);
        fields[15] = QStringLiteral("01/04/2025");
        fields[16] = QStringLiteral("N");
        fields[57] = QStringLiteral("01/04/2025");
        fields[59] = QString::number(s.pay, 'f', 2);
        fields[60] = QStringLiteral("Monthly");
        fields[62] = QStringLiteral("01/04/2025");
        // Values are joined without quoting, so no starter's text may hold a comma.
        data += fields.mid(1).join(QLatin1Char(',')).toUtf8() + "\r\n";
    }
    const QString path = QDir(folder).filePath(QStringLiteral("payroll-import-sample.csv"));
    return CSavedFile::WriteWhole(path, data, &reason) ? path : QString();
}
