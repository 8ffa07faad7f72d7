/*
 * Turns the text of a date literal into the fixed 19-character form "yyyy-mm-dd hh:mm:ss", or
 * gives nullopt when the text is no valid date or time. One position moves left to right through
 * the trimmed text: readNumber advances it past digits, and stored checks and skips the separators
 * between them. Parts the text leaves out keep their starting values, so a date alone gets
 * midnight and a time alone gets 1899-12-30, Access's day zero. Ranges are checked once, after all
 * parts are read.
 */
#include "SqlDateLiteral.h"

namespace {

// month must be 1 to 12, as it indexes the table; the caller tests that first in the same
// condition.
int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Reads an unsigned number at pos; digits receives how many digits it had.
bool readNumber(QStringView s, qsizetype& pos, int& value, int& digits)
{
    value = 0;
    digits = 0;
    // Stopping at five digits keeps value from overflowing; a sixth stays at pos, where the
    // caller's separator test refuses it.
    while (pos < s.size() && s[pos].isDigit() && digits < 5) {
        value = value * 10 + s[pos].digitValue();
        ++pos;
        ++digits;
    }
    return digits > 0;
}

} // namespace

std::optional<QString> SqlDateLiteral::stored(QStringView text)
{
    const QStringView s = text.trimmed();
    qsizetype pos = 0;
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
    int first = 0, digits = 0;
    if (!readNumber(s, pos, first, digits))
        return std::nullopt;
    bool timeOnly = pos < s.size() && s[pos] == u':';
    if (!timeOnly) {
        if (pos >= s.size() || !(s[pos] == u'-' || s[pos] == u'/' || s[pos] == u'.'))
            return std::nullopt;
        const QChar separator = s[pos++];
        int second_ = 0, third = 0, d2 = 0, d3 = 0;
        if (!readNumber(s, pos, second_, d2) || pos >= s.size() || s[pos] != separator)
            return std::nullopt;
        ++pos;
        if (!readNumber(s, pos, third, d3))
            return std::nullopt;
        if (digits >= 3) {
            year = first; // year first: yyyy-mm-dd, yyyy/mm/dd
            month = second_;
            day = third;
        } else {
            // Access reads a date with the year last in the American order, and turns the
            // two round when the first number cannot be a month.
            month = first;
            day = second_;
            year = third;
            // 25/12/2020 becomes 12/25, while 13/13/2020 stays as read and fails the range check
            // below.
            if (month > 12 && day <= 12)
                std::swap(month, day);
            // 29 becomes 2029 and 30 becomes 1930; a year written with three or more digits is
            // taken as it stands.
            if (d3 <= 2)
                year += year < 30 ? 2000 : 1900;
        }
        while (pos < s.size() && (s[pos] == u' ' || s[pos] == u'T'))
            ++pos;
    } else {
        // The number already read was the hour, so go back and let the time part read it again.
        pos = 0;
    }
    if (pos < s.size()) {
        int d = 0;
        if (!readNumber(s, pos, hour, d) || pos >= s.size() || s[pos] != u':')
            return std::nullopt;
        ++pos;
        if (!readNumber(s, pos, minute, d))
            return std::nullopt;
        if (pos < s.size() && s[pos] == u':') {
            ++pos;
            if (!readNumber(s, pos, second, d))
                return std::nullopt;
            if (pos < s.size() && s[pos] == u'.') { // fractions of a second are not stored
                ++pos;
                int fraction = 0;
                readNumber(s, pos, fraction, d);
                // readNumber stops after five digits; skip the rest so that a marker after them is
                // still found.
                while (pos < s.size() && s[pos].isDigit())
                    ++pos;
            }
        }
        while (pos < s.size() && s[pos] == u' ')
            ++pos;
        if (pos < s.size()) {
            const QStringView marker = s.sliced(pos);
            const bool pm = marker.startsWith(u'p', Qt::CaseInsensitive);
            if (!(marker.compare(u"AM", Qt::CaseInsensitive) == 0 ||
                  marker.compare(u"PM", Qt::CaseInsensitive) == 0 ||
                  marker.compare(u"A", Qt::CaseInsensitive) == 0 ||
                  marker.compare(u"P", Qt::CaseInsensitive) == 0))
                return std::nullopt;
            if (hour < 1 || hour > 12)
                return std::nullopt;
            // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
            hour = hour % 12 + (pm ? 12 : 0);
            pos = s.size();
        }
    }
    if (month < 1 || month > 12 || year < 1 || year > 9999 || day < 1 || day > daysInMonth(year, month) ||
        hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    // Written by hand: this runs for every date literal of every statement.
    char16_t stored[19];
    // Fills the digits from the right, padding with zeros: 7 in width 2 gives "07".
    auto put = [&stored](int at, int value, int width) {
        for (int k = width - 1; k >= 0; --k, value /= 10)
            stored[at + k] = static_cast<char16_t>(u'0' + value % 10);
    };
    put(0, year, 4);
    stored[4] = u'-';
    put(5, month, 2);
    stored[7] = u'-';
    put(8, day, 2);
    stored[10] = u' ';
    put(11, hour, 2);
    stored[13] = u':';
    put(14, minute, 2);
    stored[16] = u':';
    put(17, second, 2);
    return QString(reinterpret_cast<const QChar*>(stored), 19);
}
