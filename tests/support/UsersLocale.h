#pragma once

#include <QLocale>

// The locale of the user's machine for the time of a test: the amounts, dates and numbers
// the program shows and reads are in its separators; the one before comes back at the end.
class UsersLocale
{
public:
    explicit UsersLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~UsersLocale() { QLocale::setDefault(m_previous); }
    UsersLocale(const UsersLocale&) = delete;
    UsersLocale& operator=(const UsersLocale&) = delete;

    // A German machine: "." groups thousands, "," is the decimal point.
    static QLocale German() { return QLocale(QLocale::German, QLocale::Germany); }

private:
    QLocale m_previous;
};
