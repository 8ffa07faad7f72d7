#include "DateFunctions.h"

#include <QRegularExpression>
#include <QStringBuilder>
#include <algorithm>

namespace {

bool isAsciiNumber(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

QString storedText(int year, int month, int day)
{
    // Typed years have four digits; older rows with a three-digit year are still shown by
    // StoredDateToDisplay.
    return QStringLiteral("%1-%2-%3 00:00:00")
        .arg(year)
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

} // namespace

bool NormaliseDateString(QString& text)
{
    QString t = text;
    t.removeIf([](QChar c) { return c.isSpace(); });
    if (t.isEmpty() || t == QLatin1String("//") || t == QLatin1String("--")) {
        text.clear();
        return true;
    }
    if (t.size() < 6 || t.size() > 10)
        return false;
    const QStringList parts = t.split(QLatin1Char('/'));
    if (parts.size() != 3 || !std::all_of(parts.begin(), parts.end(), isAsciiNumber))
        return false;
    const int day = parts[0].toInt();
    const int month = parts[1].toInt();
    int year = parts[2].toInt();
    if (day < 1 || day > 31 || month < 1 || month > 12 || year > 9999)
        return false;
    // Only a year typed in one or two digits is completed: "0001" is the year 1, before any
    // the program takes, never 2001.
    if (year < 100 && parts[2].size() <= 2)
        year += year >= 39 ? 1900 : 2000;
    if (year < kEarliestTypedYear || !QDate::isValid(year, month, day))
        return false;
    text = storedText(year, month, day);
    return true;
}

bool DateDifference(const QDate& from, const QDate& to, int& years, int& months, int& days)
{
    years = months = days = 0;
    if (!from.isValid() || !to.isValid() || to < from)
        return true;
    years = to.year() - from.year();
    months = to.month() - from.month();
    if (months < 0) {
        months += 12;
        --years;
    }
    if (to.day() >= from.day()) {
        days = to.day() - from.day();
    } else {
        if (--months < 0) {
            months = 11;
            --years;
        }
        // Days left in the month before `to` after the start day, plus the days of `to`'s
        // month. A start day that month does not have (31 January to 1 March) counts from
        // its last day, so the days never go negative.
        const int daysInPreviousMonth = to.addMonths(-1).daysInMonth();
        days = std::max(0, daysInPreviousMonth - from.day()) + to.day();
    }
    return true;
}

void GetYearsMonthsSince(const QString& date, int& years, int& months)
{
    GetYearsMonthsSince(date, years, months, QDate::currentDate());
}

void GetYearsMonthsSince(const QString& date, int& years, int& months, const QDate& today)
{
    years = months = 0;
    QDate since = StoredDateToQDate(date);
    if (!since.isValid()) {
        QString stored = date;
        if (NormaliseDateString(stored))
            since = StoredDateToQDate(stored);
    }
    if (!since.isValid() || since >= today)
        return;
    int days = 0;
    DateDifference(since, today, years, months, days);
}

QString StoredDateToDisplay(const QString& stored)
{
    if (stored.isEmpty())
        return {};
    // Built in one piece: a report turns two dates a row.
    const QStringView text(stored);
    const QChar slash = QLatin1Char('/');
    if (text.indexOf(QLatin1Char('-')) == 3)
        return text.mid(7, 2) % slash % text.mid(4, 2) % slash % text.left(3);
    return text.mid(8, 2) % slash % text.mid(5, 2) % slash % text.left(4);
}

bool DisplayDateToStored(const QString& displayed, QString& stored)
{
    QString text = displayed;
    if (!NormaliseDateString(text))
        return false;
    stored = text;
    return true;
}

QString StoredDateToSql(const QString& stored)
{
    // Only text that parses as a stored date is quoted, and that text holds nothing but
    // digits, "-", ":" and blanks.
    if (!StoredDateToQDate(stored).isValid())
        return QStringLiteral("NULL");
    return QLatin1Char('#') + stored + QLatin1Char('#');
}

QDate StoredDateToQDate(const QString& stored)
{
    static const QRegularExpression form(
        QStringLiteral("^(\\d{3,4})-(\\d{2})-(\\d{2})(?: \\d{2}:\\d{2}:\\d{2})?$"));
    const QRegularExpressionMatch m = form.match(stored);
    if (!m.hasMatch())
        return {};
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

bool ReadDateTimeText(const QString& text, QDate& day, int& hour, int& minute, int& second)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\S+?)(?:\\s+(\\d{1,2})[:\\-](\\d{1,2})(?:[:\\-](\\d{1,2}))?)?\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return false;
    // A year typed with three digits stays three digits in the normalised text, so it is read
    // by its parts, never by place.
    QString date = m.captured(1);
    QDate d = StoredDateToQDate(date);
    if (!d.isValid()) {
        if (!NormaliseDateString(date) || date.isEmpty())
            return false;
        d = StoredDateToQDate(date);
        if (!d.isValid())
            return false;
    }
    hour = m.captured(2).toInt();
    minute = m.captured(3).toInt();
    second = m.captured(4).toInt();
    if (hour > 23 || minute > 59 || second > 59)
        return false;
    day = d;
    return true;
}

QString QDateToStoredDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    return storedText(date.year(), date.month(), date.day());
}
