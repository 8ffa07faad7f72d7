#pragma once

// A payroll import file for the benchmarks: a U line for each of the employees 1 to the number
// given, his payroll number P and his id, his name and address as the companies store them;
// vary sets the fields of the line that differ (dates, pay, period, job).

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

inline QByteArray PayrollUpdateFile(int employees, const std::function<void(int id, QStringList& fields)>& vary)
{
    QByteArray data;
    for (int id = 1; id <= employees; ++id) {
        QStringList fields(66);
        fields[1] = QStringLiteral("U");
        fields[2] = QStringLiteral("P%1").arg(id);
        fields[3] = QStringLiteral("Surname%1").arg(id);
        fields[4] = QStringLiteral("Ann");
        fields[6] = QStringLiteral("Mrs");
        fields[7] = QStringLiteral("01/02/1970");
        fields[9] = QStringLiteral("High Street");
        fields[15] = QStringLiteral("01/01/2000");
        fields[16] = QStringLiteral("N");
        vary(id, fields);
        data += fields.mid(1).join(u',').toUtf8() + "\r\n";
    }
    return data;
}
