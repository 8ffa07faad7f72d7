#pragma once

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

} // namespace ValueLimits
