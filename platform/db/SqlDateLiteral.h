#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// Date literals of the Access dialect: the text between # signs (and of ODBC's {d '...'}
// and {ts '...'}) in the stored form "yyyy-mm-dd hh:mm:ss", which SQLite compares as text
// and PostgreSQL reads as a timestamp.
class SqlDateLiteral
{
public:
    // Accepts yyyy-mm-dd and yyyy/mm/dd; with the year last, the American order m/d/yyyy
    // that Access reads (d/m/yyyy when the first number cannot be a month; two-digit years
    // are 1930 to 2029); then an optional time hh:mm[:ss[.fff]] [AM|PM]; or a time alone,
    // on 30 December 1899. Any year from 1 to 9999, always written with four digits: reports
    // write #0050-01-01# for "no start date". Nothing when the text is not such a date.
    static std::optional<QString> stored(QStringView text);
};
