#pragma once

#include "DateFunctions.h"

#include <QDate>
#include <QLocale>
#include <QString>

// The limits of a stored value, one set whatever the road: the dialog that edits the value
// and every other road that stores it (a file a program writes for the system, a change over
// many employees) read them here.
namespace ValueLimits {

// A pay: a pay row's pay and a salary grade's pay, which a pay row takes.
constexpr double kPayLeast = 0;
constexpr double kPayMost = 9999999;

inline bool PayWithin(double pay)
{
    return pay >= kPayLeast && pay <= kPayMost;
}

// "0 to 9,999,999", as the user's locale writes numbers.
inline QString PayRangeText()
{
    const QLocale locale;
    return locale.toString(kPayLeast, 'f', 0) + QStringLiteral(" to ") + locale.toString(kPayMost, 'f', 0);
}

// A date of employment: the day an employee started or left. A date entry takes any year to
// 9999, and a payroll file may hold anything; neither is a day anyone was employed.
inline QDate EmploymentEarliest()
{
    return QDate(1900, 1, 1);
}
inline QDate EmploymentLatest()
{
    return QDate(2099, 12, 31);
}

// Whether a stored date lies within; an empty date is not this limit's to refuse.
inline bool EmploymentDateWithin(const QString& stored)
{
    if (stored.trimmed().isEmpty())
        return true;
    const QDate day = StoredDateToQDate(stored.left(10));
    return day.isValid() && day >= EmploymentEarliest() && day <= EmploymentLatest();
}

// The refusal of a date outside, naming its field ("Date Commenced").
inline QString EmploymentDateRefusal(const QString& field)
{
    return QStringLiteral("%1 must be between %2 and %3.")
        .arg(field, StoredDateToDisplay(QDateToStoredDate(EmploymentEarliest())),
             StoredDateToDisplay(QDateToStoredDate(EmploymentLatest())));
}

// The refusal of a value typed for a column that has limits here, in the words of the
// framework's range refusals and without the field's name; empty when the column has none or
// the value is within. The table and column are named as the schema declares them, without
// brackets; the text is as a field shows it (dd/mm/yyyy for a date).
QString ColumnValueRefusal(const QString& table, const QString& column, const QString& text);

} // namespace ValueLimits
