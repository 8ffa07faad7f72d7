#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// A line of the payroll's file: type, payroll number and fields 3 to 65, with the fields
// given (by number) changed, each enclosed in the qualifier.
inline QString PayImportTestLine(const QString& type, const QString& payroll,
                                 const QMap<int, QString>& changes = {}, const QString& q = QString())
{
    QStringList fields(66);
    fields[1] = type;
    fields[2] = payroll;
    fields[3] = QStringLiteral("Smith");
    fields[4] = QStringLiteral("John");
    fields[6] = QStringLiteral("Mr");
    fields[7] = QStringLiteral("02/01/1970");
    fields[15] = QStringLiteral("01/01/2000");
    fields[16] = QStringLiteral("N");
    fields[57] = QStringLiteral("01/01/2000");
    fields[59] = QStringLiteral("25000");
    fields[60] = QStringLiteral("Monthly");
    fields[62] = QStringLiteral("01/01/2000");
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        fields[it.key()] = it.value();
    QStringList out;
    for (int i = 1; i <= 65; ++i)
        out << q + fields[i] + q;
    return out.join(u',');
}
