/* The Access functions the program's SQL calls, for SQLite. Loaded into every connection by
 * the ODBC driver (the data source's LoadExt option).
 *
 * Dates are the stored text "yyyy-mm-dd hh:mm:ss"; a number is an Access date serial (days
 * since 30 December 1899, the time of day as the fraction). Text typed by people reads day
 * first (dd/mm/yyyy), as the program shows dates. A value that is not a date gives NULL.
 * Text functions count characters, not bytes, and fold case beyond ASCII for the Latin,
 * Greek and Cyrillic letters. The collation FOLDCASE sorts text in that fold.
 *
 * The same functions exist for PostgreSQL in schema/functions-postgres.sql and behave the
 * same way; change both together. */

#include <sqlite3ext.h>
/* The sqlite3_ calls below go through a table of pointers whose variable this macro defines.
   SQLITE_EXTENSION_INIT2 in the init function fills it, so none of them may run before that. */
SQLITE_EXTENSION_INIT1

#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#define EXPORT __attribute__((visibility("default")))

/* ---- dates ------------------------------------------------------------------------ */

typedef struct
{
    /* Negative for earlier dates. The seconds stay within 0 to 86399 even then, so a moment is
       days * 86400 + secs on both sides of 1970. */
    long long days; /* since 1970-01-01 */
    int secs;       /* of the day */
} AccDate;

/* Links the two day counts: serial = days - kSerialZero, so serial 0 is day -25569 and 1 January
   1970 is serial 25569. */
static const long long kSerialZero = -25569; /* 1899-12-30 */

/* Counts in years that begin on 1 March, so that a leap day is the last day of its year and the
   month lengths need no leap test. 1 January 1970 lies in March-year 1969: era 4, yoe 369, doy
   306, doe 135080, and 4 * 146097 + 135080 - 719468 = 0. */
static long long daysFromCivil(long long y, int m, int d)
{
    y -= m <= 2;
    /* Taking off 399 makes the division round down for negative years, so that yoe stays within 0
       to 399. */
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    /* (153 * month + 2) / 5 gives the days before a month counted from March as 0: 0 for March, 31
       for April, 61 for May. */
    const long long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

/* The inverse of daysFromCivil, by the same March-based years and 400-year eras of 146097 days. */
static void civilFromDays(long long z, int* y, int* m, int* d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    /* Takes the leap days out before dividing by 365. The last term holds the era's final day, doe
       146096, in year 399: without it the quotient would be 146000 / 365 = 400. */
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    /* The month counted from March as 0. January and February come out as 10 and 11 and belong to
       the next calendar year, hence the year added below when the month is 1 or 2. */
    const long long mp = (5 * doy + 2) / 153;
    *d = (int)(doy - (153 * mp + 2) / 5 + 1);
    *m = (int)(mp < 10 ? mp + 3 : mp - 9);
    *y = (int)(yoe + era * 400 + (*m <= 2));
}

static int isLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

static int daysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    /* The month indexes the table, so it must be 1 to 12: parseDate tests it first, and addMonths
       takes it from a remainder. */
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

/* The same years as parseDate accepts. Dates reached through a serial or by arithmetic are held to
   them here. */
static int validYear(long long days)
{
    int y, m, d;
    civilFromDays(days, &y, &m, &d);
    return y >= 100 && y <= 9999;
}

/* The fraction is a time of day counted forward even when the serial is negative: -1.25 is day -1,
   29 December 1899, at 06:00, not 18:00 the day before. */
static AccDate fromSerial(double x)
{
    AccDate a;
    const double whole = trunc(x);
    /* Rounded to the nearest second, because a fraction such as 1/3 is not exact in binary.
       0.999999 would round up to 86400, which is no time of day, so it is held at 23:59:59 and the
       date does not move. */
    int secs = (int)llround(fabs(x - whole) * 86400.0);
    if (secs > 86399)
        secs = 86399;
    a.days = kSerialZero + (long long)whole;
    a.secs = secs;
    return a;
}

/* Mirrors fromSerial: before 30 December 1899 the time is subtracted, so that 29 December 1899
   06:00 gives -1.25 again. */
static double toSerial(AccDate a)
{
    const double whole = (double)(a.days - kSerialZero);
    const double fraction = a.secs / 86400.0;
    return whole >= 0 ? whole + fraction : whole - fraction;
}

/* Returns how many digits were read, 0 when there is none, and leaves *p on the first character
   not taken. A longer number leaves its other digits there, and the caller's test for a separator
   then refuses it. */
static int readInt(const char** p, int* value, int maxDigits)
{
    int digits = 0;
    *value = 0;
    while (**p >= '0' && **p <= '9' && digits < maxDigits) {
        *value = *value * 10 + (**p - '0');
        ++*p;
        ++digits;
    }
    return digits;
}

/* Only years written with one or two digits are moved: 29 becomes 2029 and 30 becomes 1930. The
   digit count matters because 099 is not a short year; it stays 99 and is refused by the range
   test. */
static int twoDigitYear(int y, int digits)
{
    return digits <= 2 ? y + (y < 30 ? 2000 : 1900) : y;
}

/* yyyy-mm-dd, yyyy/mm/dd or dd/mm/yyyy, then an optional time hh:mm[:ss[.fff]] [AM|PM];
 * or a time alone. 1 when parsed. */
static int parseDate(const char* s, AccDate* out)
{
    /* These defaults are serial day 0 at midnight, the date that a time given alone keeps. */
    int y = 1899, m = 12, d = 30, h = 0, mi = 0, sec = 0;
    const char* p = s;
    while (*p == ' ')
        ++p;
    /* Kept so that a text whose first number turns out to be an hour can be read again from its
       beginning. */
    const char* start = p;
    int first;
    /* Five digits at most, one more than any valid year, so that a year of five digits is read
       whole and then refused by its range. */
    const int firstDigits = readInt(&p, &first, 5);
    if (firstDigits == 0)
        return 0;
    if (*p == '-' || *p == '/' || *p == '.') {
        const char sep = *p++;
        int second, third;
        /* Both separators must be the same character: 9/2-2024 is not a date. */
        if (!readInt(&p, &second, 2) || *p != sep)
            return 0;
        ++p;
        const int thirdDigits = readInt(&p, &third, 5);
        if (!thirdDigits)
            return 0;
        /* The number of digits in the first part tells the order: 2024-2-9 starts with a year,
           9/2/24 with a day. Both give 9 February 2024. */
        if (firstDigits >= 3) {
            y = first;
            m = second;
            d = third;
        } else {
            d = first;
            m = second;
            y = twoDigitYear(third, thirdDigits);
        }
        while (*p == ' ' || *p == 'T')
            ++p;
    } else if (*p == ':') {
        /* The number just read was an hour: go back and let the time code below read it. */
        p = start;
    } else {
        return 0;
    }
    /* A date alone ends here with the time left at midnight. */
    if (*p) {
        if (!readInt(&p, &h, 2) || *p != ':')
            return 0;
        ++p;
        if (!readInt(&p, &mi, 2))
            return 0;
        if (*p == ':') {
            ++p;
            if (!readInt(&p, &sec, 2))
                return 0;
            /* A fraction of a second is read past and dropped, not rounded. */
            if (*p == '.') {
                ++p;
                while (*p >= '0' && *p <= '9')
                    ++p;
            }
        }
        while (*p == ' ')
            ++p;
        if (*p == 'A' || *p == 'a' || *p == 'P' || *p == 'p') {
            const int pm = *p == 'P' || *p == 'p';
            ++p;
            if (*p == 'M' || *p == 'm')
                ++p;
            /* With AM or PM the hour must be one of a twelve-hour clock, so 13:00 PM is refused. */
            if (h < 1 || h > 12)
                return 0;
            /* The remainder turns 12 into 0 first: 12 AM is hour 0, 12 PM is hour 12 and 1 PM is
               hour 13. */
            h = h % 12 + (pm ? 12 : 0);
        }
        while (*p == ' ')
            ++p;
        /* Anything left after the time refuses the whole text, so a date followed by words is not
           a date. */
        if (*p)
            return 0;
    }
    /* The month is tested before daysInMonth uses it as an index; the order of these conditions
       matters. 29/02/2023 fails here, 29/02/2024 passes. */
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m) || h > 23 || mi > 59 ||
        sec > 59)
        return 0;
    out->days = daysFromCivil(y, m, d);
    out->secs = h * 3600 + mi * 60 + sec;
    return 1;
}

/* 1 with a date, 0 for NULL, -1 for a value that is not a date. */
static int dateArg(sqlite3_value* v, AccDate* out)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return 0;
    /* A number is a serial: 45000 is day 19431 since 1970, which is 15 March 2023. */
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        *out = fromSerial(sqlite3_value_double(v));
        return validYear(out->days) ? 1 : -1;
    case SQLITE_TEXT:
        return parseDate((const char*)sqlite3_value_text(v), out) ? 1 : -1;
    /* A blob is never read as a date, even when its bytes spell one. */
    default:
        return -1;
    }
}

/* The dates that the SQL functions return are all written here, so arithmetic that leaves the
   years 100 to 9999 ends as NULL rather than as text that parseDate could not read back. */
static void resultDate(sqlite3_context* ctx, AccDate a)
{
    if (!validYear(a.days)) {
        sqlite3_result_null(ctx);
        return;
    }
    int y, m, d;
    civilFromDays(a.days, &y, &m, &d);
    char buf[32];
    snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, a.secs / 3600, a.secs / 60 % 60,
             a.secs % 60);
    /* The buffer is on the stack, so SQLite must copy it before this returns. */
    sqlite3_result_text(ctx, buf, -1, SQLITE_TRANSIENT);
}

/* Sunday 0 ... Saturday 6 */
static int weekday0(long long days)
{
    /* Day 0, 1 January 1970, was a Thursday, hence the 4. C's remainder is negative for earlier
       days, so 7 is added and the remainder taken again: day -25569 gives -1, then 6, a Saturday. */
    return (int)(((days + 4) % 7 + 7) % 7);
}

/* Access weekday 1..7 counted from firstDay (1 Sunday ... 7 Saturday; 0 means Sunday). */
static int weekdayFrom(long long days, int firstDay)
{
    if (firstDay < 1 || firstDay > 7)
        firstDay = 1;
    /* With firstDay 2 (Monday), Monday gives (1 - 1 + 7) % 7 + 1 = 1 and Sunday (0 - 1 + 7) % 7 +
       1 = 7. The 7 added keeps the difference from going negative. */
    return (weekday0(days) - (firstDay - 1) + 7) % 7 + 1;
}

/* Division rounded down, where C rounds towards zero: one second before midnight, -1 / 86400, must
   be day -1, not day 0. The callers divide by positive constants. */
static long long floorDiv(long long a, long long b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

static AccDate nowLocal(void)
{
    const time_t t = time(NULL);
    struct tm tm;
    localtime_r(&t, &tm);
    AccDate a;
    a.days = daysFromCivil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    /* A leap second can read as 60. It counts as 59, so that secs stays below 86400 at the end of
       a day. */
    a.secs = tm.tm_hour * 3600 + tm.tm_min * 60 + (tm.tm_sec > 59 ? 59 : tm.tm_sec);
    return a;
}

enum Interval
{
    I_BAD,
    I_YEAR,
    I_QUARTER,
    I_MONTH,
    I_DAYOFYEAR,
    I_DAY,
    I_WEEKDAY,
    I_WEEK,
    I_HOUR,
    I_MINUTE,
    I_SECOND
};

/* The names are compared whole and without regard to case. The short ones are easily confused: y
   is the day of the year and yyyy the year, m is the month and n the minute. NULL or another text
   gives I_BAD, which callers turn into NULL. */
static enum Interval intervalOf(sqlite3_value* v)
{
    const char* s = (const char*)sqlite3_value_text(v);
    if (!s)
        return I_BAD;
    if (!sqlite3_stricmp(s, "yyyy"))
        return I_YEAR;
    if (!sqlite3_stricmp(s, "q"))
        return I_QUARTER;
    if (!sqlite3_stricmp(s, "m"))
        return I_MONTH;
    if (!sqlite3_stricmp(s, "y"))
        return I_DAYOFYEAR;
    if (!sqlite3_stricmp(s, "d"))
        return I_DAY;
    if (!sqlite3_stricmp(s, "w"))
        return I_WEEKDAY;
    if (!sqlite3_stricmp(s, "ww"))
        return I_WEEK;
    if (!sqlite3_stricmp(s, "h"))
        return I_HOUR;
    if (!sqlite3_stricmp(s, "n"))
        return I_MINUTE;
    if (!sqlite3_stricmp(s, "s"))
        return I_SECOND;
    return I_BAD;
}

/* Works on a single count of months, so that the year carries by plain division. 31 January 2024
   plus 1 gives 2024 * 12 + 0 + 1 = 24289, which is year 2024, month 2, and the day is cut to 29. */
static AccDate addMonths(AccDate a, long long months)
{
    int y, m, d;
    civilFromDays(a.days, &y, &m, &d);
    long long total = (long long)y * 12 + (m - 1) + months;
    /* A negative total would make the division and remainder below give a wrong year and a month
       below 1. */
    if (total < 0 || total > 12LL * 10000) {
        a.days = daysFromCivil(-1, 1, 1); /* out of range: resultDate gives NULL */
        return a;
    }
    y = (int)(total / 12);
    m = (int)(total % 12) + 1;
    /* The day is cut to the length of the month reached and does not spill into the next one, so
       adding a month and then taking it off may not return the same day. */
    if (d > daysInMonth(y, m))
        d = daysInMonth(y, m);
    a.days = daysFromCivil(y, m, d);
    return a;
}

static int dayOfYear(long long days)
{
    int y, m, d;
    civilFromDays(days, &y, &m, &d);
    return (int)(days - daysFromCivil(y, 1, 1)) + 1;
}

/* Week 1 is the one holding 1 January, however short. 1 January 2022 was a Saturday, weekday 7
   from Sunday: that day gives (0 + 6) / 7 + 1 = 1, and the Sunday after it (1 + 6) / 7 + 1 = 2. */
static int weekOfYear(long long days, int firstDay)
{
    int y, m, d;
    civilFromDays(days, &y, &m, &d);
    const long long jan1 = daysFromCivil(y, 1, 1);
    return (int)((days - jan1 + weekdayFrom(jan1, firstDay) - 1) / 7) + 1;
}

/* Shared by the single functions such as YEAR and by DATEPART, so that both give the same answer.
   The first day of the week counts only for the weekday and the week. */
static int part(enum Interval iv, AccDate a, int firstDay)
{
    int y, m, d;
    civilFromDays(a.days, &y, &m, &d);
    switch (iv) {
    case I_YEAR:
        return y;
    case I_QUARTER:
        return (m - 1) / 3 + 1;
    case I_MONTH:
        return m;
    case I_DAYOFYEAR:
        return dayOfYear(a.days);
    case I_DAY:
        return d;
    case I_WEEKDAY:
        return weekdayFrom(a.days, firstDay);
    case I_WEEK:
        return weekOfYear(a.days, firstDay);
    case I_HOUR:
        return a.secs / 3600;
    case I_MINUTE:
        return a.secs / 60 % 60;
    case I_SECOND:
        return a.secs % 60;
    default:
        return 0;
    }
}

/* NULL and a value that is not a date both end as NULL here: dateArg tells them apart, but this
   caller has no need to. */
static void partFunc(sqlite3_context* ctx, sqlite3_value* v, enum Interval iv, int firstDay)
{
    AccDate a;
    if (dateArg(v, &a) != 1) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, part(iv, a, firstDay));
}

static void yearFunc(sqlite3_context* c, int n, sqlite3_value** v)
{
    (void)n;
    partFunc(c, v[0], I_YEAR, 1);
}
static void monthFunc(sqlite3_context* c, int n, sqlite3_value** v)
{
    (void)n;
    partFunc(c, v[0], I_MONTH, 1);
}
static void dayFunc(sqlite3_context* c, int n, sqlite3_value** v)
{
    (void)n;
    partFunc(c, v[0], I_DAY, 1);
}
static void hourFunc(sqlite3_context* c, int n, sqlite3_value** v)
{
    (void)n;
    partFunc(c, v[0], I_HOUR, 1);
}
static void minuteFunc(sqlite3_context* c, int n, sqlite3_value** v)
{
    (void)n;
    partFunc(c, v[0], I_MINUTE, 1);
}
static void secondFunc(sqlite3_context* c, int n, sqlite3_value** v)
{
    (void)n;
    partFunc(c, v[0], I_SECOND, 1);
}
static void weekdayFunc(sqlite3_context* c, int n, sqlite3_value** v)
{
    /* Registered with one argument and with two. A NULL first day reads as 0, which weekdayFrom
       takes as Sunday. */
    partFunc(c, v[0], I_WEEKDAY, n > 1 ? sqlite3_value_int(v[1]) : 1);
}

static void datepartFunc(sqlite3_context* c, int n, sqlite3_value** v)
{
    const enum Interval iv = intervalOf(v[0]);
    /* An unknown interval gives NULL, not an error, so the query goes on. The test comes first
       because part would answer 0 for it. */
    if (iv == I_BAD) {
        sqlite3_result_null(c);
        return;
    }
    partFunc(c, v[1], iv, n > 2 ? sqlite3_value_int(v[2]) : 1);
}

static void dateaddFunc(sqlite3_context* c, int n, sqlite3_value** v)
{
    (void)n;
    const enum Interval iv = intervalOf(v[0]);
    AccDate a;
    /* The arguments are interval, count, date. The count is tested for NULL by itself, since
       sqlite3_value_double would read it as 0 and give the date back unchanged. */
    if (iv == I_BAD || sqlite3_value_type(v[1]) == SQLITE_NULL || dateArg(v[2], &a) != 1) {
        sqlite3_result_null(c);
        return;
    }
    /* A fractional count is rounded to a whole one, halves away from zero: 2.5 adds 3 and -2.5
       takes off 3. */
    const long long k = llround(sqlite3_value_double(v[1]));
    long long total;
    switch (iv) {
    case I_YEAR:
        a = addMonths(a, k * 12);
        break;
    case I_QUARTER:
        a = addMonths(a, k * 3);
        break;
    case I_MONTH:
        a = addMonths(a, k);
        break;
    /* For adding, the day of the year, the day and the weekday all mean plain days. */
    case I_DAYOFYEAR:
    case I_DAY:
    case I_WEEKDAY:
        a.days += k;
        break;
    case I_WEEK:
        a.days += 7 * k;
        break;
    default:
        /* Hours, minutes and seconds are added on one count of seconds, so that they carry into
           the date. Adding an hour to 23:30 gives 00:30 of the next day. */
        total = a.days * 86400 + a.secs + k * (iv == I_HOUR ? 3600 : iv == I_MINUTE ? 60 : 1);
        /* Rounded down so that the seconds left are never negative: one second before day 0 is day
           -1 with 86399 seconds. */
        a.days = floorDiv(total, 86400);
        a.secs = (int)(total - a.days * 86400);
        break;
    }
    resultDate(c, a);
}

/* Counts the boundaries crossed from the first date to the second, not the time elapsed, for
   years, quarters, months, weeks, hours and minutes: 31 December to 1 January is one year. The
   result is negative when the second date is the earlier one. */
static void datediffFunc(sqlite3_context* c, int n, sqlite3_value** v)
{
    const enum Interval iv = intervalOf(v[0]);
    AccDate a, b;
    if (iv == I_BAD || dateArg(v[1], &a) != 1 || dateArg(v[2], &b) != 1) {
        sqlite3_result_null(c);
        return;
    }
    int firstDay = n > 3 ? sqlite3_value_int(v[3]) : 1;
    if (firstDay < 1 || firstDay > 7)
        firstDay = 1;
    int y1, m1, d1, y2, m2, d2;
    civilFromDays(a.days, &y1, &m1, &d1);
    civilFromDays(b.days, &y2, &m2, &d2);
    const long long t1 = a.days * 86400 + a.secs, t2 = b.days * 86400 + b.secs;
    long long r = 0;
    switch (iv) {
    case I_YEAR:
        r = y2 - y1;
        break;
    case I_QUARTER:
        /* Each date becomes a running number of quarters, so that the year carries: October 2023
           is 2023 * 4 + 3 = 8095, January 2024 is 2024 * 4 = 8096, one quarter apart. */
        r = (y2 * 4LL + (m2 - 1) / 3) - (y1 * 4LL + (m1 - 1) / 3);
        break;
    case I_MONTH:
        r = (y2 * 12LL + m2) - (y1 * 12LL + m1);
        break;
    case I_DAYOFYEAR:
    case I_DAY:
        r = b.days - a.days;
        break;
    case I_WEEKDAY:
        /* Unlike the week below, this counts full spans of seven days whatever day they begin on:
           six days apart is 0. */
        r = (b.days - a.days) / 7;
        break;
    case I_WEEK: {
        /* weeks whose first day lies after the first date, up to the second */
        const long long s1 = a.days - (weekdayFrom(a.days, firstDay) - 1);
        const long long s2 = b.days - (weekdayFrom(b.days, firstDay) - 1);
        /* Both are the first days of their weeks, so the difference is a multiple of 7. From
           Saturday 1 January 2022 to the next day, with weeks from Sunday, they are 26 December
           and 2 January: 1 week. */
        r = (s2 - s1) / 7;
        break;
    }
    case I_HOUR:
        /* Rounding each moment down to its hour before subtracting counts the hours begun: 08:59
           to 09:01 is 1, 09:01 to 09:59 is 0. */
        r = floorDiv(t2, 3600) - floorDiv(t1, 3600);
        break;
    case I_MINUTE:
        r = floorDiv(t2, 60) - floorDiv(t1, 60);
        break;
    default:
        r = t2 - t1;
        break;
    }
    sqlite3_result_int64(c, r);
}

static void dateserialFunc(sqlite3_context* c, int n, sqlite3_value** v)
{
    (void)n;
    for (int i = 0; i < 3; ++i)
        if (sqlite3_value_type(v[i]) == SQLITE_NULL) {
            sqlite3_result_null(c);
            return;
        }
    /* The three numbers are rounded to whole ones. The short year is widened before the months
       carry, so that a year reached by carrying is not widened. */
    long long y = llround(sqlite3_value_double(v[0]));
    const long long m = llround(sqlite3_value_double(v[1]));
    const long long d = llround(sqlite3_value_double(v[2]));
    if (y >= 0 && y < 100)
        y += y < 30 ? 2000 : 1900;
    /* Months and days beyond their range carry over, as Access does. */
    y += floorDiv(m - 1, 12);
    /* The remainder that belongs to the rounded-down division, from 0 to 11, plus 1. Month 0 gives
       floorDiv(-1, 12) = -1, so December of the year before; month 13 gives January of the year
       after. */
    const int month = (int)(m - 1 - floorDiv(m - 1, 12) * 12) + 1;
    if (y < 100 || y > 9999) {
        sqlite3_result_null(c);
        return;
    }
    AccDate a;
    /* Days are counted from the first of the month, so day 0 is the last day of the month before:
       2024, 3, 0 gives 29 February 2024. resultDate tests the year again, since the days can carry
       it out of range. */
    a.days = daysFromCivil(y, month, 1) + d - 1;
    a.secs = 0;
    resultDate(c, a);
}

static void timeserialFunc(sqlite3_context* c, int n, sqlite3_value** v)
{
    (void)n;
    for (int i = 0; i < 3; ++i)
        if (sqlite3_value_type(v[i]) == SQLITE_NULL) {
            sqlite3_result_null(c);
            return;
        }
    /* One total in seconds lets each part run over or below its range: 8, -15, 0 is 27900 seconds,
       07:45. */
    const long long total = llround(sqlite3_value_double(v[0])) * 3600 +
                            llround(sqlite3_value_double(v[1])) * 60 + llround(sqlite3_value_double(v[2]));
    AccDate a;
    /* A total of a day or more moves on from 30 December 1899, and a negative one moves back: 25
       hours is 31 December 1899 01:00. */
    a.days = kSerialZero + floorDiv(total, 86400);
    a.secs = (int)(total - floorDiv(total, 86400) * 86400);
    resultDate(c, a);
}

static void cdateFunc(sqlite3_context* c, int n, sqlite3_value** v)
{
    (void)n;
    AccDate a;
    if (dateArg(v[0], &a) != 1) {
        sqlite3_result_null(c);
        return;
    }
    /* Rewrites whatever dateArg accepted in the stored form: the text 9/2/24 and a serial both
       come out as yyyy-mm-dd hh:mm:ss. */
    resultDate(c, a);
}

static void datevalueFunc(sqlite3_context* c, int n, sqlite3_value** v)
{
    (void)n;
    AccDate a;
    if (dateArg(v[0], &a) != 1) {
        sqlite3_result_null(c);
        return;
    }
    /* The date is kept in full form with the time 00:00:00, so that it compares as text with
       stored dates. */
    a.secs = 0;
    resultDate(c, a);
}

static void nowFunc(sqlite3_context* c, int n, sqlite3_value** v)
{
    (void)n;
    (void)v;
    resultDate(c, nowLocal());
}

static void dateFunc(sqlite3_context* c, int n, sqlite3_value** v)
{
    (void)n;
    (void)v;
    AccDate a = nowLocal();
    a.secs = 0;
    resultDate(c, a);
}

static void timeFunc(sqlite3_context* c, int n, sqlite3_value** v)
{
    (void)n;
    (void)v;
    AccDate a = nowLocal();
    a.days = kSerialZero;
    resultDate(c, a);
}

/* ---- text ------------------------------------------------------------------------- */

static unsigned upperOf(unsigned c)
{
    /* Upper and lower case lie 32 apart in ASCII, and 0x20 apart in several of the ranges below.
       Characters outside the ranges come back as they are, so that digits and signs pass through. */
    if (c >= 'a' && c <= 'z')
        return c - 32;
    if (c < 0xB5)
        return c;
    /* 0xF7 is the division sign, which stands among the letters of this range but has no capital. */
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return c - 0x20;
    /* The capital of this letter lies outside Latin-1, so the fixed distance does not hold. */
    if (c == 0xFF)
        return 0x178;
    /* Here capitals and small letters alternate with the capital on the even number, so clearing
       the lowest bit gives the capital. */
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return c & ~1u;
    /* In these two ranges the capital is on the odd number, so the rule turns round: 0x13A goes to
       0x139. */
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c & 1u) ? c : c - 1;
    /* 0x3C2 is the small sigma at the end of a word. It shares the capital 0x3A3, while the plain
       distance would give 0x3A2, which is no letter. */
    if (c >= 0x3B1 && c <= 0x3C9)
        return c == 0x3C2 ? 0x3A3 : c - 0x20;
    if (c >= 0x430 && c <= 0x44F)
        return c - 0x20;
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    return c;
}

static unsigned lowerOf(unsigned c)
{
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    if (c < 0xC0)
        return c;
    /* 0xD7 is the multiplication sign, the counterpart of the one upperOf leaves out. */
    if (c <= 0xDE && c != 0xD7)
        return c + 0x20;
    if (c == 0x178)
        return 0xFF;
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return c | 1u;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c & 1u) ? c + 1 : c;
    /* 0x3A2 is an unused number in the middle of the Greek capitals. */
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2)
        return c + 0x20;
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    return c;
}

/* Decodes one UTF-8 character at s (n bytes left); returns its length, the code point in
 * *cp. Bytes that are not UTF-8 count as one character each. */
static int decode(const unsigned char* s, int n, unsigned* cp)
{
    const unsigned c = s[0];
    /* ASCII, or a last byte with nothing after it. A sequence cut off by the end of the text is so
       never read beyond n. */
    if (c < 0x80 || n < 2) {
        *cp = c;
        return 1;
    }
    /* Only two-byte characters get their code point, since the letters that are folded beyond
       ASCII all take two bytes. */
    if ((c & 0xE0) == 0xC0 && (s[1] & 0xC0) == 0x80) {
        *cp = ((c & 0x1F) << 6) | (s[1] & 0x3F);
        return 2;
    }
    if ((c & 0xF0) == 0xE0 && n >= 3 && (s[1] & 0xC0) == 0x80 && (s[2] & 0xC0) == 0x80) {
        *cp = 0x10000; /* not folded: copied as it stands */
        return 3;
    }
    if ((c & 0xF8) == 0xF0 && n >= 4 && (s[1] & 0xC0) == 0x80 && (s[2] & 0xC0) == 0x80 &&
        (s[3] & 0xC0) == 0x80) {
        *cp = 0x10000;
        return 4;
    }
    *cp = c;
    return 1;
}

/* Folds case in place; every mapping keeps the character's UTF-8 length. */
static void foldCase(unsigned char* s, int n, int upper)
{
    /* Steps by whole characters, so that a byte inside a longer character is never taken for a
       letter. */
    for (int i = 0; i < n;) {
        unsigned cp;
        const int len = decode(s + i, n - i, &cp);
        /* A stray byte from 0x80 up also has length 1. It is left alone, since its number is not a
           code point here. */
        if (len == 1 && cp < 0x80) {
            s[i] = (unsigned char)(upper ? upperOf(cp) : lowerOf(cp));
        } else if (len == 2) {
            const unsigned f = upper ? upperOf(cp) : lowerOf(cp);
            /* Writes the code point back as two bytes: the upper five bits, then the lower six.
               0xF6 becomes 0xD6, stored as C3 96. */
            s[i] = (unsigned char)(0xC0 | (f >> 6));
            s[i + 1] = (unsigned char)(0x80 | (f & 0x3F));
        }
        i += len;
    }
}

/* A copy of a text value (*n its bytes), case folded unless kept; NULL when out of memory. */
static unsigned char* textCopy(sqlite3_value* v, int* n, int fold)
{
    *n = sqlite3_value_bytes(v);
    unsigned char* copy = sqlite3_malloc(*n + 1);
    if (!copy)
        return NULL;
    /* One byte more than the length takes the closing zero with it. The caller frees the copy with
       sqlite3_free. */
    memcpy(copy, sqlite3_value_text(v), (size_t)*n + 1);
    if (fold)
        foldCase(copy, *n, 0);
    return copy;
}

/* One text read as the bytes of its case fold (foldCase's), a character at a time. */
typedef struct
{
    const unsigned char* s;
    int n;
    int i;
    /* The folded bytes of the current character. The first is returned at once, so pendingAt
       starts at 1 and the others follow in the next calls. */
    unsigned char pending[4];
    int pendingLength;
    int pendingAt;
} FoldedBytes;

/* The next byte of the fold; -1 past the end. */
static int nextFoldedByte(FoldedBytes* f)
{
    /* What is left of the last character goes out before the next one is read. */
    if (f->pendingAt < f->pendingLength)
        return f->pending[f->pendingAt++];
    if (f->i >= f->n)
        return -1;
    const unsigned char c = f->s[f->i];
    /* The common case, done without decoding or pending bytes. Nothing is pending at this point,
       so the fields need no reset. */
    if (c < 0x80) {
        ++f->i;
        return c >= 'A' && c <= 'Z' ? c + 32 : c;
    }
    unsigned cp;
    const int len = decode(f->s + f->i, f->n - f->i, &cp);
    if (len == 2) {
        const unsigned folded = lowerOf(cp);
        f->pending[0] = (unsigned char)(0xC0 | (folded >> 6));
        f->pending[1] = (unsigned char)(0x80 | (folded & 0x3F));
    } else {
        /* Longer characters and stray bytes are passed on unfolded, as foldCase leaves them. */
        memcpy(f->pending, f->s + f->i, (size_t)len);
    }
    f->i += len;
    f->pendingLength = len;
    f->pendingAt = 1;
    return f->pending[0];
}

/* The collation FOLDCASE: texts in the order of their letters folded as LCASE folds them,
 * then by code point (UTF-8's byte order), which is the order PostgreSQL gives citext in a
 * C.UTF-8 database. NOCASE folds A to Z alone, so that "öberg" would follow "Özdemir". */
static int foldCaseCompare(void* unused, int an, const void* a, int bn, const void* b)
{
    (void)unused;
    /* The two texts are folded as they are read, so that a comparison needs no memory and stops at
       the first difference. A sort makes many of these calls. */
    FoldedBytes x = {a, an, 0, {0}, 0, 0};
    FoldedBytes y = {b, bn, 0, {0}, 0, 0};
    for (;;) {
        const int cx = nextFoldedByte(&x);
        const int cy = nextFoldedByte(&y);
        /* The end reads as -1, below every byte, so a text that begins another one sorts before
           it: "ab" before "abc". */
        if (cx != cy)
            return cx < cy ? -1 : 1;
        if (cx < 0)
            return 0;
    }
}

static void caseFunc(sqlite3_context* ctx, sqlite3_value* v, int upper)
{
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const unsigned char* in = sqlite3_value_text(v);
    const int n = sqlite3_value_bytes(v);
    unsigned char* out = sqlite3_malloc(n + 1);
    if (!out) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    /* The argument belongs to SQLite and must not be changed, so the fold is done on a copy. */
    memcpy(out, in, (size_t)n + 1);
    foldCase(out, n, upper);
    /* The copy passes to SQLite, which frees it with sqlite3_free; it must not be freed here. */
    sqlite3_result_text(ctx, (const char*)out, n, sqlite3_free);
}

static void ucaseFunc(sqlite3_context* c, int n, sqlite3_value** v)
{
    (void)n;
    caseFunc(c, v[0], 1);
}

static void lcaseFunc(sqlite3_context* c, int n, sqlite3_value** v)
{
    (void)n;
    caseFunc(c, v[0], 0);
}

/* Byte offset of character number k (from 0) of s, or n when s is shorter. */
static int byteOffset(const unsigned char* s, int n, long long k)
{
    int i = 0;
    unsigned cp;
    /* Stops at n however large k is, and gives 0 for a k of 0, so callers need not cut the count
       themselves. */
    while (i < n && k-- > 0)
        i += decode(s + i, n - i, &cp);
    return i;
}

static long long charCount(const unsigned char* s, int n)
{
    long long count = 0;
    unsigned cp;
    for (int i = 0; i < n; ++count)
        i += decode(s + i, n - i, &cp);
    return count;
}

/* Turns a count of characters into byte positions, so that no character is split. The last 3 of
   "Özet", 4 characters in 5 bytes, start at character 1, which is byte 2. */
static void leftRight(sqlite3_context* c, sqlite3_value** v, int right)
{
    if (sqlite3_value_type(v[0]) == SQLITE_NULL || sqlite3_value_type(v[1]) == SQLITE_NULL) {
        sqlite3_result_null(c);
        return;
    }
    const long long k = sqlite3_value_int64(v[1]);
    /* A negative count makes the statement fail; it does not give NULL or an empty text. */
    if (k < 0) {
        sqlite3_result_error(c, "Invalid procedure call or argument", -1);
        return;
    }
    const unsigned char* s = sqlite3_value_text(v[0]);
    const int n = sqlite3_value_bytes(v[0]);
    if (!right) {
        sqlite3_result_text(c, (const char*)s, byteOffset(s, n, k), SQLITE_TRANSIENT);
        return;
    }
    const long long total = charCount(s, n);
    /* A count longer than the text starts at 0 and gives the whole text, rather than a negative
       position. */
    const int from = byteOffset(s, n, total > k ? total - k : 0);
    sqlite3_result_text(c, (const char*)s + from, n - from, SQLITE_TRANSIENT);
}

static void leftFunc(sqlite3_context* c, int n, sqlite3_value** v)
{
    (void)n;
    leftRight(c, v, 0);
}

static void rightFunc(sqlite3_context* c, int n, sqlite3_value** v)
{
    (void)n;
    leftRight(c, v, 1);
}

/* InStr([start,] text, sought[, compare]): position from 1, 0 when absent. Compares
 * without regard to case unless compare is 0, as Access queries do. */
static void instrFunc(sqlite3_context* c, int argc, sqlite3_value** v)
{
    /* Only the first three arguments are tested, so that the test covers the start, the text and
       what is sought, in either form of the call. */
    for (int i = 0; i < argc && i < 3; ++i)
        if (sqlite3_value_type(v[i]) == SQLITE_NULL) {
            sqlite3_result_null(c);
            return;
        }
    /* With three or more arguments the first is the start, so the text and what is sought move
       along by one. */
    const int shift = argc >= 3 ? 1 : 0;
    const long long start = shift ? sqlite3_value_int64(v[0]) : 1;
    const int binary = argc == 4 && sqlite3_value_int(v[3]) == 0;
    if (start < 1) {
        sqlite3_result_error(c, "Invalid procedure call or argument", -1);
        return;
    }
    int n = 0;
    int m = 0;
    unsigned char* hay = textCopy(v[shift], &n, !binary);
    unsigned char* needle = textCopy(v[shift + 1], &m, !binary);
    /* Either copy may have failed. sqlite3_free takes NULL, so both can be freed without asking
       which. */
    if (!hay || !needle) {
        sqlite3_free(hay);
        sqlite3_free(needle);
        sqlite3_result_error_nomem(c);
        return;
    }
    long long result = 0;
    const long long length = charCount(hay, n);
    /* A start just behind the last character is still allowed and finds only the empty text, whose
       position is the start itself. A later start gives 0. */
    if (start <= length + 1) {
        if (m == 0) {
            result = start;
        } else {
            /* The search runs over bytes and only its two ends are converted. In UTF-8 a whole
               character cannot match from the middle of another, so a hit begins on a character. */
            const int from = byteOffset(hay, n, start - 1);
            for (int i = from; i + m <= n; ++i)
                if (memcmp(hay + i, needle, (size_t)m) == 0) {
                    /* The position is counted in characters: in "Özet" the z is at byte 2 with one
                       character before it, so the result is 2. Folding keeps the byte lengths, so
                       it holds for the original text too. */
                    result = charCount(hay, i) + 1;
                    break;
                }
        }
    }
    sqlite3_free(hay);
    sqlite3_free(needle);
    sqlite3_result_int64(c, result);
}

/* value LIKE pattern [ESCAPE e], called as like(pattern, value[, e]): "%" any characters,
 * "_" one character, letters compared in the case fold of the functions above, as
 * PostgreSQL's ILIKE compares them, where SQLite's own LIKE folds A-Z alone and a search for
 * "ö" misses "Ö". */
static int likeMatch(const unsigned char* p, int pn, const unsigned char* s, int sn, const unsigned char* e,
                     int en)
{
    /* Walks both texts once and, on a mismatch, goes back only to the last "%", letting it take
       one more character. An earlier "%" never needs another try, as what follows it has already
       matched at its first place. "a%b" on "aXbYb" matches the first b, finds text left over, and
       goes back until the last b fits. */
    int pi = 0, si = 0;
    int starP = -1, starS = 0; /* where to resume after the last "%" */
    while (si < sn) {
        if (pi < pn) {
            unsigned pc;
            const int plen = decode(p + pi, pn - pi, &pc);
            /* The byte is tested as well as the code point, since an overlong two-byte sequence
               can decode to the number of "%" and must not act as one. "_" is treated likewise. */
            if (pc == '%' && p[pi] == '%') {
                starP = pi + plen;
                starS = si;
                pi += plen;
                continue;
            }
            unsigned sc;
            const int slen = decode(s + si, sn - si, &sc);
            if (pc == '_' && p[pi] == '_') {
                pi += plen;
                si += slen;
                continue;
            }
            int lit = pi, litLen = plen;
            /* An escape makes the next character stand for itself, so it is compared as text and
               not as a wildcard. An escape at the very end of the pattern has nothing to protect
               and is compared as itself. */
            if (en > 0 && pi + en < pn && memcmp(p + pi, e, (size_t)en) == 0) {
                lit = pi + en;
                litLen = decode(p + lit, pn - lit, &pc);
            }
            if (litLen == slen && memcmp(p + lit, s + si, (size_t)slen) == 0) {
                /* Moves past the escape as well as the character it protects. */
                pi = lit + litLen;
                si += slen;
                continue;
            }
        }
        /* Reached on a mismatch, or when the pattern is used up with text left. Without a "%" to
           widen there is no other way to match. */
        if (starP < 0)
            return 0;
        unsigned skipped;
        starS += decode(s + starS, sn - starS, &skipped);
        pi = starP;
        si = starS;
    }
    /* The text is used up; only "%" can still match nothing, so "a%" matches "a" and "a_" does
       not. */
    while (pi < pn && p[pi] == '%')
        ++pi;
    return pi == pn;
}

static void likeFunc(sqlite3_context* c, int argc, sqlite3_value** v)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(v[i]) == SQLITE_NULL) {
            sqlite3_result_null(c);
            return;
        }
    unsigned char escape[5] = {0};
    int en = 0;
    if (argc == 3) {
        const unsigned char* e = sqlite3_value_text(v[2]);
        en = sqlite3_value_bytes(v[2]);
        unsigned cp;
        /* The length must be that of exactly one character, up to four bytes. This is tested
           before the copies are made, so that the error leaves nothing to free. */
        if (en == 0 || en > 4 || decode(e, en, &cp) != en) {
            sqlite3_result_error(c, "ESCAPE expression must be a single character", -1);
            return;
        }
        memcpy(escape, e, (size_t)en);
        /* The pattern is folded before it is matched, so the escape must be too: a capital letter
           as the escape would otherwise never be found in it. */
        foldCase(escape, en, 0);
    }
    int pn = 0;
    int sn = 0;
    unsigned char* pattern = textCopy(v[0], &pn, 1);
    unsigned char* text = textCopy(v[1], &sn, 1);
    if (!pattern || !text) {
        sqlite3_free(pattern);
        sqlite3_free(text);
        sqlite3_result_error_nomem(c);
        return;
    }
    /* The first argument is the pattern and the second the value, the reverse of the order in
       which LIKE is written. */
    sqlite3_result_int(c, likeMatch(pattern, pn, text, sn, escape, en));
    sqlite3_free(pattern);
    sqlite3_free(text);
}

static void spaceFunc(sqlite3_context* c, int n, sqlite3_value** v)
{
    (void)n;
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) {
        sqlite3_result_null(c);
        return;
    }
    const long long k = sqlite3_value_int64(v[0]);
    /* The upper limit keeps a mistaken count from taking up memory and makes the cast to int below
       exact. */
    if (k < 0 || k > 1000000) {
        sqlite3_result_error(c, "Invalid procedure call or argument", -1);
        return;
    }
    /* The extra byte matters for a count of 0: sqlite3_malloc gives NULL for zero bytes, which
       would be reported as running out of memory. */
    char* out = sqlite3_malloc((int)k + 1);
    if (!out) {
        sqlite3_result_error_nomem(c);
        return;
    }
    memset(out, ' ', (size_t)k);
    sqlite3_result_text(c, out, (int)k, sqlite3_free);
}

static void nzFunc(sqlite3_context* c, int argc, sqlite3_value** v)
{
    /* The value goes back with its own type, so a number stays a number. Only NULL is replaced. */
    if (sqlite3_value_type(v[0]) != SQLITE_NULL)
        sqlite3_result_value(c, v[0]);
    else if (argc > 1)
        sqlite3_result_value(c, v[1]);
    else
        sqlite3_result_text(c, "", 0, SQLITE_STATIC);
}

/* ---- numbers ---------------------------------------------------------------------- */

/* A number as Access writes it: integers without a fraction, others with up to 15
 * significant digits. */
static void appendNumber(sqlite3_str* out, double x)
{
    /* Below 1e15 a double holds whole numbers exactly and the cast fits, so 3.0 is written as 3.
       Larger numbers and fractions go through 15 digits, which write 0.1 as 0.1 and not as its
       binary neighbour. */
    if (x == trunc(x) && fabs(x) < 1e15)
        sqlite3_str_appendf(out, "%lld", (long long)x);
    else
        sqlite3_str_appendf(out, "%.15g", x);
}

/* Val: the number at the start of the text, blanks ignored; 0 when there is none. */
static double valueOfText(const char* s)
{
    /* Room for the number without its blanks: up to 100 characters from the loop, 14 of the
       exponent and the closing zero. */
    char buf[128];
    int k = 0;
    int dot = 0, digits = 0;
    const char* p = s;
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
        ++p;
    if (*p == '-' || *p == '+')
        buf[k++] = *p++;
    for (; *p && k < 100; ++p) {
        /* Blanks inside the number are passed over, so "1 234" reads as 1234. */
        if (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
            continue;
        if (*p >= '0' && *p <= '9') {
            buf[k++] = *p;
            ++digits;
        } else if (*p == '.' && !dot) {
            buf[k++] = '.';
            dot = 1;
        } else {
            break;
        }
    }
    /* The letter d also marks an exponent and is rewritten as e for strtod: "1.5d2" is 150.
       Without a digit before it the letter is just text. */
    if (digits && (*p == 'e' || *p == 'E' || *p == 'd' || *p == 'D')) {
        const char* q = p + 1;
        char exp[16];
        int e = 0;
        exp[e++] = 'e';
        if (*q == '-' || *q == '+')
            exp[e++] = *q++;
        int expDigits = 0;
        while (*q >= '0' && *q <= '9' && e < 14) {
            exp[e++] = *q++;
            ++expDigits;
        }
        /* A letter without digits after it is no exponent: "12 employees" stops at the e, finds
           none behind it and gives 12. */
        if (expDigits) {
            memcpy(buf + k, exp, (size_t)e);
            k += e;
        }
    }
    buf[k] = 0;
    /* A sign or a point alone is no number and gives 0. */
    return digits ? strtod(buf, NULL) : 0.0;
}

static void valFunc(sqlite3_context* c, int n, sqlite3_value** v)
{
    (void)n;
    switch (sqlite3_value_type(v[0])) {
    case SQLITE_NULL:
        sqlite3_result_null(c);
        break;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        sqlite3_result_double(c, sqlite3_value_double(v[0]));
        break;
    default: {
        const double x = valueOfText((const char*)sqlite3_value_text(v[0]));
        /* Whole values become integers, so that they print without a fraction. Below 9.0e15 a
           double holds every whole number exactly, so the cast loses nothing. */
        if (x == trunc(x) && fabs(x) < 9.0e15)
            sqlite3_result_int64(c, (long long)x);
        else
            sqlite3_result_double(c, x);
        break;
    }
    }
}

static void strFunc(sqlite3_context* c, int n, sqlite3_value** v)
{
    (void)n;
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) {
        sqlite3_result_null(c);
        return;
    }
    const double x = sqlite3_value_double(v[0]);
    sqlite3_str* out = sqlite3_str_new(sqlite3_context_db_handle(c));
    /* A number that is not negative gets a blank where the minus sign would stand: 5 gives " 5"
       and -5 gives "-5". */
    if (x >= 0)
        sqlite3_str_appendchar(out, 1, ' ');
    appendNumber(out, x);
    /* The length is taken first, because sqlite3_str_finish destroys the builder. The text it
       returns then belongs to SQLite. */
    const int len = sqlite3_str_length(out);
    sqlite3_result_text(c, sqlite3_str_finish(out), len, sqlite3_free);
}

/* The ways to make a whole number, by example: -2.5 gives -2 with R_BANKERS, -3 with R_FLOOR, -2
   with R_TRUNC and -1 with R_SIGN. */
enum Rounding
{
    R_BANKERS,
    R_FLOOR,
    R_TRUNC,
    R_SIGN
};

static void roundingFunc(sqlite3_context* c, sqlite3_value* v, enum Rounding how)
{
    if (sqlite3_value_type(v) == SQLITE_NULL) {
        sqlite3_result_null(c);
        return;
    }
    /* Text is read as VAL reads it, blanks passed over, and text without a number counts as 0. */
    const double x = sqlite3_value_type(v) == SQLITE_TEXT ? valueOfText((const char*)sqlite3_value_text(v))
                                                          : sqlite3_value_double(v);
    double r;
    switch (how) {
    case R_BANKERS:
        /* In the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5
           gives 4. */
        r = nearbyint(x);
        break;
    case R_FLOOR:
        r = floor(x);
        break;
    case R_TRUNC:
        r = trunc(x);
        break;
    default:
        r = (x > 0) - (x < 0);
        break;
    }
    /* The bound lies below the largest 64-bit integer, about 9.22e18, so the cast cannot overflow.
       Larger results stay floating. */
    if (fabs(r) < 9.0e18)
        sqlite3_result_int64(c, (long long)r);
    else
        sqlite3_result_double(c, r);
}

static void cintFunc(sqlite3_context* c, int n, sqlite3_value** v)
{
    (void)n;
    roundingFunc(c, v[0], R_BANKERS);
}
static void intFunc(sqlite3_context* c, int n, sqlite3_value** v)
{
    (void)n;
    roundingFunc(c, v[0], R_FLOOR);
}
static void fixFunc(sqlite3_context* c, int n, sqlite3_value** v)
{
    (void)n;
    roundingFunc(c, v[0], R_TRUNC);
}
static void sgnFunc(sqlite3_context* c, int n, sqlite3_value** v)
{
    (void)n;
    roundingFunc(c, v[0], R_SIGN);
}

/* ---- concatenation and averages ------------------------------------------------------ */

/* The & operator: NULL reads as the empty text. */
static void concatFunc(sqlite3_context* c, int argc, sqlite3_value** v)
{
    /* Builds the text in one growing buffer, whatever the number of arguments. Numbers are written
       by type, so that 3.0 joins as 3 and not as 3.0. */
    sqlite3_str* out = sqlite3_str_new(sqlite3_context_db_handle(c));
    for (int i = 0; i < argc; ++i) {
        switch (sqlite3_value_type(v[i])) {
        case SQLITE_NULL:
            break;
        case SQLITE_INTEGER:
            sqlite3_str_appendf(out, "%lld", sqlite3_value_int64(v[i]));
            break;
        case SQLITE_FLOAT:
            appendNumber(out, sqlite3_value_double(v[i]));
            break;
        default:
            sqlite3_str_append(out, (const char*)sqlite3_value_text(v[i]), sqlite3_value_bytes(v[i]));
            break;
        }
    }
    const int len = sqlite3_str_length(out);
    char* text = sqlite3_str_finish(out);
    if (!text && len > 0) {
        sqlite3_result_error_nomem(c);
        return;
    }
    /* sqlite3_str_finish gives NULL when nothing was appended, as when all arguments are NULL. The
       result is then an empty text and not NULL, and there is nothing to free. */
    sqlite3_result_text(c, text ? text : "", len, text ? sqlite3_free : SQLITE_STATIC);
}

/* AVG of a date column is the average date serial, as in Access; numbers average as ever. */
typedef struct
{
    /* SQLite hands out this memory filled with zeros for each group, so the first row needs no
       setup. */
    double sum;
    long long count;
} Average;

static void avgStep(sqlite3_context* c, int n, sqlite3_value** v)
{
    (void)n;
    const int type = sqlite3_value_type(v[0]);
    /* NULL adds nothing to the sum or the count, so it does not pull the average down. */
    if (type == SQLITE_NULL)
        return;
    Average* a = sqlite3_aggregate_context(c, sizeof(Average));
    if (!a) {
        sqlite3_result_error_nomem(c);
        return;
    }
    AccDate d;
    /* Dates are stored as text, so a text that parses as a date adds its serial: 15 and 17 March
       2023 are 45000 and 45002 and average 45001, the 16th. The result is that number, not a date
       text. */
    if (type == SQLITE_TEXT && parseDate((const char*)sqlite3_value_text(v[0]), &d))
        a->sum += toSerial(d);
    else
        a->sum += sqlite3_value_double(v[0]);
    ++a->count;
}

static void avgFinal(sqlite3_context* c)
{
    /* A size of 0 asks for the memory only if a row has made it. A group without rows, or with
       NULL alone, gives NULL and so no division by zero. */
    Average* a = sqlite3_aggregate_context(c, 0);
    if (!a || a->count == 0)
        sqlite3_result_null(c);
    else
        sqlite3_result_double(c, a->sum / (double)a->count);
}

/* ---- Format ------------------------------------------------------------------------ */

static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};
/* Indexed by weekday0, so Sunday must stay first. The short names are the first three letters of
   these. */
static const char* const kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                    "Thursday", "Friday", "Saturday"};

static int namedIs(const char* f, const char* name)
{
    return sqlite3_stricmp(f, name) == 0;
}

/* Declared early because the two functions call each other. It ends, since the formats generalDate
   passes on never ask for the general date again. */
static void formatDate(sqlite3_str* out, AccDate a, const char* f);

static void generalDate(sqlite3_str* out, AccDate a)
{
    /* A time on day 0 is a time alone and is shown without its date. A moment at midnight is shown
       without its time, so day 0 at midnight appears as 30/12/1899. */
    if (a.days == kSerialZero && a.secs != 0)
        formatDate(out, a, "hh:nn:ss");
    else
        formatDate(out, a, a.secs ? "dd/mm/yyyy hh:nn:ss" : "dd/mm/yyyy");
}

/* Counts how often a letter repeats, in either case, as the length of the run decides how a part
   is written. The letter is passed in lower case; 32 less is its capital. */
static int runOf(const char* f, char letter)
{
    int n = 0;
    while (f[n] == letter || f[n] == letter - 32)
        ++n;
    return n;
}

/* The next date letter after position p, skipping everything else; 0 when none. */
static char nextLetter(const char* p)
{
    for (; *p; ++p) {
        const char l = (char)(*p | 32);
        if (*p == '"') {
            const char* q = strchr(p + 1, '"');
            /* A quotation mark that is never closed makes the rest text, so no letter follows. */
            if (!q)
                return 0;
            p = q;
        } else if (l == 'd' || l == 'm' || l == 'y' || l == 'h' || l == 'n' || l == 's' || l == 'w' ||
                   l == 'q') {
            return l;
        }
    }
    return 0;
}

static void formatDate(sqlite3_str* out, AccDate a, const char* f)
{
    if (namedIs(f, "General Date")) {
        generalDate(out, a);
        return;
    }
    /* The named formats are rewritten as patterns, and the loop below does the rest. */
    if (namedIs(f, "Long Date"))
        f = "d mmmm yyyy";
    else if (namedIs(f, "Medium Date"))
        f = "dd-mmm-yy";
    else if (namedIs(f, "Short Date"))
        f = "dd/mm/yyyy";
    else if (namedIs(f, "Long Time"))
        f = "hh:nn:ss";
    else if (namedIs(f, "Medium Time"))
        f = "hh:nn AM/PM";
    else if (namedIs(f, "Short Time"))
        f = "hh:nn";
    int y, m, d;
    civilFromDays(a.days, &y, &m, &d);
    const int hour = a.secs / 3600, minute = a.secs / 60 % 60, second = a.secs % 60;
    int twelve = 0;
    /* The whole format is searched before anything is written, because the marker normally comes
       after the hour it changes: in "hh:nn AM/PM" the hour must already be one of twelve. */
    for (const char* p = f; *p && !twelve; ++p)
        twelve = !sqlite3_strnicmp(p, "AM/PM", 5) || !sqlite3_strnicmp(p, "A/P", 3) ||
                 !sqlite3_strnicmp(p, "AMPM", 4);
    /* Midnight and noon are both 12 on this clock, and 13 is 1. */
    const int h12 = hour % 12 == 0 ? 12 : hour % 12;
    /* Set by an hour and cleared by the parts after it; it tells whether the next m means minutes. */
    int afterHour = 0;
    for (const char* p = f; *p;) {
        const char l = (char)(*p | 32);
        if (*p == '"') {
            const char* q = strchr(p + 1, '"');
            const int len = q ? (int)(q - p - 1) : (int)strlen(p + 1);
            sqlite3_str_append(out, p + 1, len);
            /* Goes past the text and both marks, or past the one mark when the closing one is
               missing and the text runs to the end. */
            p += len + (q ? 2 : 1);
            continue;
        }
        if (*p == '\\' && p[1]) {
            sqlite3_str_appendchar(out, 1, p[1]);
            p += 2;
            continue;
        }
        /* Tested before the letters, so that the m and p of the marker are not read as parts of
           the format. */
        if (l == 'a' && (!sqlite3_strnicmp(p, "AM/PM", 5) || !sqlite3_strnicmp(p, "A/P", 3) ||
                         !sqlite3_strnicmp(p, "AMPM", 4))) {
            const int full = !sqlite3_strnicmp(p, "AM/PM", 5), ampm = !sqlite3_strnicmp(p, "AMPM", 4);
            /* The case of the marker's first letter decides the case of the output. A/P gives one
               letter, the other two forms give two. */
            const int lower = p[0] == 'a';
            const char* text = hour < 12 ? (lower ? "am" : "AM") : (lower ? "pm" : "PM");
            sqlite3_str_append(out, text, full || ampm ? 2 : 1);
            p += full ? 5 : ampm ? 4 : 3;
            continue;
        }
        /* Characters that are not letters get a run of 0 and so fall to the default case, which
           copies them. */
        const int run = (l >= 'a' && l <= 'z') ? runOf(p, l) : 0;
        switch (run ? l : 0) {
        case 'y':
            /* A single y is the day of the year, not a short year. */
            if (run == 1)
                sqlite3_str_appendf(out, "%d", dayOfYear(a.days));
            else if (run == 2)
                sqlite3_str_appendf(out, "%02d", y % 100);
            else
                sqlite3_str_appendf(out, "%04d", y);
            afterHour = 0;
            break;
        case 'q':
            sqlite3_str_appendf(out, "%d", (m - 1) / 3 + 1);
            break;
        case 'm':
            /* One or two m are minutes right after an hour or just before seconds, otherwise the
               month. On 15 March at 14:05, "dd/mm hh:mm" gives 15/03 14:05, since the first mm is
               followed by an hour and the second comes after one. */
            if (run <= 2 && (afterHour || nextLetter(p + run) == 's'))
                sqlite3_str_appendf(out, run == 1 ? "%d" : "%02d", minute);
            else if (run <= 2)
                sqlite3_str_appendf(out, run == 1 ? "%d" : "%02d", m);
            else if (run == 3)
                sqlite3_str_appendf(out, "%.3s", kMonths[m - 1]);
            else
                sqlite3_str_appendall(out, kMonths[m - 1]);
            afterHour = 0;
            break;
        case 'd':
            if (run <= 2)
                sqlite3_str_appendf(out, run == 1 ? "%d" : "%02d", d);
            else if (run == 3)
                sqlite3_str_appendf(out, "%.3s", kDays[weekday0(a.days)]);
            else if (run == 4)
                sqlite3_str_appendall(out, kDays[weekday0(a.days)]);
            else
                formatDate(out, a, run == 5 ? "dd/mm/yyyy" : "d mmmm yyyy");
            afterHour = 0;
            break;
        case 'w':
            /* A single w is the weekday from 1 for Sunday; more of them are the week of the year,
               with weeks from Sunday. */
            sqlite3_str_appendf(out, "%d", run == 1 ? weekdayFrom(a.days, 1) : weekOfYear(a.days, 1));
            break;
        case 'h':
            sqlite3_str_appendf(out, run == 1 ? "%d" : "%02d", twelve ? h12 : hour);
            afterHour = 1;
            break;
        case 'n':
            sqlite3_str_appendf(out, run == 1 ? "%d" : "%02d", minute);
            afterHour = 0;
            break;
        case 's':
            sqlite3_str_appendf(out, run == 1 ? "%d" : "%02d", second);
            afterHour = 0;
            break;
        case 'c':
            generalDate(out, a);
            break;
        default:
            /* Letters without a meaning and all other characters are copied one at a time. The
               continue skips the step below, which would move by the whole run. */
            sqlite3_str_appendchar(out, 1, *p);
            p += 1;
            continue;
        }
        /* The run was written as one part, so all its letters are passed at once. */
        p += run;
    }
}

/* Formats with 0 # . , % placeholders, and the named number formats. */
static int isNumberFormat(const char* f)
{
    /* The names are tested before the letters below, as several of them contain date letters:
       Standard would otherwise be taken for a date format by its d. */
    static const char* const named[] = {"General Number", "Currency", "Fixed",      "Standard", "Percent",
                                        "Scientific",     "Yes/No",   "True/False", "On/Off"};
    for (size_t i = 0; i < sizeof named / sizeof named[0]; ++i)
        if (namedIs(f, named[i]))
            return 1;
    /* A date letter outside quotes decides at once against a number; otherwise a 0 or # is needed.
       "dd/mm/yyyy" is a date format, "0.00" a number format, and a format with neither is tried as
       a date. */
    int placeholder = 0;
    for (const char* p = f; *p; ++p) {
        const char l = (char)(*p | 32);
        if (*p == '"') {
            const char* q = strchr(p + 1, '"');
            if (!q)
                break;
            p = q;
        } else if (*p == '\\' && p[1]) {
            ++p;
        } else if (*p == '0' || *p == '#') {
            placeholder = 1;
        } else if (l == 'd' || l == 'm' || l == 'y' || l == 'h' || l == 'n' || l == 's' || l == 'w' ||
                   l == 'q') {
            return 0;
        }
    }
    return placeholder;
}

static void appendLiteral(sqlite3_str* out, const char* p, const char* end)
{
    /* Writes the part of a format around the digits: quotation marks are dropped and their content
       kept, and a backslash shows the character after it. An unclosed mark runs to the end of the
       part. */
    while (p < end) {
        if (*p == '"') {
            const char* q = memchr(p + 1, '"', (size_t)(end - p - 1));
            if (!q)
                q = end;
            sqlite3_str_append(out, p + 1, (int)(q - p - 1));
            p = q < end ? q + 1 : end;
        } else if (*p == '\\' && p + 1 < end) {
            sqlite3_str_appendchar(out, 1, p[1]);
            p += 2;
        } else {
            sqlite3_str_appendchar(out, 1, *p++);
        }
    }
}

static void formatNumber(sqlite3_str* out, double x, const char* f)
{
    if (namedIs(f, "General Number")) {
        appendNumber(out, x);
        return;
    }
    if (namedIs(f, "Yes/No") || namedIs(f, "True/False") || namedIs(f, "On/Off")) {
        /* Any number but 0 counts as yes. */
        const int yes = x != 0;
        sqlite3_str_appendall(out, namedIs(f, "Yes/No")       ? (yes ? "Yes" : "No")
                                   : namedIs(f, "True/False") ? (yes ? "True" : "False")
                                                              : (yes ? "On" : "Off"));
        return;
    }
    if (namedIs(f, "Scientific")) {
        sqlite3_str_appendf(out, "%.2E", x);
        return;
    }
    if (namedIs(f, "Currency"))
        f = "\xC2\xA3#,##0.00";
    else if (namedIs(f, "Fixed"))
        f = "0.00";
    else if (namedIs(f, "Standard"))
        f = "#,##0.00";
    else if (namedIs(f, "Percent"))
        f = "0.00%";

    /* Sections: positive;negative;zero. */
    const char* sections[3] = {f, NULL, NULL};
    const char* ends[3] = {f + strlen(f), NULL, NULL};
    int count = 1;
    /* Splits at the semicolons outside quotes into up to three parts. The last part found runs to
       the end of the format until another semicolon cuts it. */
    for (const char* p = f; *p && count < 3; ++p) {
        if (*p == '"') {
            const char* q = strchr(p + 1, '"');
            if (!q)
                break;
            p = q;
        } else if (*p == ';') {
            ends[count - 1] = p;
            sections[count] = p + 1;
            ends[count] = f + strlen(f);
            ++count;
        }
    }
    int section = 0, sign = x < 0;
    /* A negative number with a part of its own loses its minus, since that part shows the sign its
       own way: -5 with "0.00;(0.00)" gives (5.00). If that part is empty, the first part is used
       and the minus is written. */
    if (x < 0 && count >= 2 && ends[1] > sections[1]) {
        section = 1;
        sign = 0;
    } else if (x == 0 && count >= 3 && ends[2] > sections[2]) {
        section = 2;
    }
    const char* s = sections[section];
    const char* e = ends[section];
    /* From here on only sign tells that the number was negative. */
    x = fabs(x);

    /* The stretch from the first placeholder to the last is replaced by the number. The text
       before and after it is copied by appendLiteral. */
    const char *first = NULL, *last = NULL;
    /* decAll is the most decimals shown, decZeros the fewest, and intZeros the fewest digits
       before the point. "#,##0.0#" gives 2, 1 and 1, with grouping. */
    int percent = 0, intZeros = 0, decZeros = 0, decAll = 0, grouping = 0, inDecimals = 0;
    for (const char* p = s; p < e; ++p) {
        if (*p == '"') {
            const char* q = memchr(p + 1, '"', (size_t)(e - p - 1));
            if (!q)
                break;
            p = q;
        } else if (*p == '\\') {
            ++p;
        } else if (*p == '%') {
            percent = 1;
        } else if (*p == '0' || *p == '#' || *p == '.' || (*p == ',' && !inDecimals)) {
            if (!first)
                first = p;
            last = p;
            if (*p == '.')
                inDecimals = 1;
            else if (*p == ',')
                grouping = 1;
            else if (inDecimals) {
                ++decAll;
                decZeros += *p == '0';
            } else {
                intZeros += *p == '0';
            }
        }
    }
    if (percent)
        x *= 100;
    /* A part without placeholders is text only, such as a word shown for zero, and the number does
       not appear. */
    if (!first) {
        appendLiteral(out, s, e);
        return;
    }
    char digits[400];
    snprintf(digits, sizeof digits, "%.*f", decAll, x);
    /* Looked up before the text is cut at the point below, so that the decimals count. A number
       that rounds to nothing then carries no minus: -0.001 with "0.00" gives 0.00. */
    const int nonzero = strpbrk(digits, "123456789") != NULL;
    char* point = strchr(digits, '.');
    char* fraction = point ? point + 1 : NULL;
    /* Cuts the digits into two texts in the same buffer: the whole part and the decimals. */
    if (point)
        *point = 0;
    if (fraction) {
        int len = (int)strlen(fraction);
        /* Drops the zeros at the end that no 0 in the format demands: with "0.0#", 2.5 is first
           2.50 and then 2.5, while 2 keeps 2.0. */
        while (len > decZeros && fraction[len - 1] == '0')
            fraction[--len] = 0;
    }
    const char* whole = digits;
    /* Without a 0 before the point the lone zero is left out: 0.5 with "#.00" gives .50. */
    if (strcmp(whole, "0") == 0 && intZeros == 0)
        whole = "";
    /* The minus stands before the text that leads the number, so it comes ahead of a currency
       sign. */
    if (sign && nonzero)
        sqlite3_str_appendchar(out, 1, '-');
    appendLiteral(out, s, first);
    const int wholeLen = (int)strlen(whole);
    /* Fills up to the digits the format demands: 7 with "000" gives 007. */
    for (int i = wholeLen; i < intZeros; ++i)
        sqlite3_str_appendchar(out, 1, '0');
    for (int i = 0; i < wholeLen; ++i) {
        sqlite3_str_appendchar(out, 1, whole[i]);
        const int left = wholeLen - i - 1;
        /* A comma goes wherever a multiple of three digits is left: in 1234567 after the 1, with 6
           left, and after the 4, with 3 left. */
        if (grouping && left > 0 && left % 3 == 0)
            sqlite3_str_appendchar(out, 1, ',');
    }
    /* The point is shown only when decimals follow it, so 2 with "0.#" gives 2 and not "2.". */
    if (inDecimals && (decZeros > 0 || (fraction && *fraction)))
        sqlite3_str_appendchar(out, 1, '.');
    if (fraction)
        sqlite3_str_appendall(out, fraction);
    appendLiteral(out, last + 1, e);
}

/* The whole text must be a number, with blanks allowed around it, unlike valueOfText, which takes
   the number at the start. Text of blanks alone is not one. */
static int numericText(const char* s, double* x)
{
    char* end;
    while (*s == ' ')
        ++s;
    if (!*s)
        return 0;
    *x = strtod(s, &end);
    while (*end == ' ')
        ++end;
    return *end == 0;
}

static void formatFunc(sqlite3_context* c, int argc, sqlite3_value** v)
{
    const int type = sqlite3_value_type(v[0]);
    if (type == SQLITE_NULL) {
        sqlite3_result_null(c);
        return;
    }
    const char* f = argc > 1 ? (const char*)sqlite3_value_text(v[1]) : NULL;
    sqlite3_str* out = sqlite3_str_new(sqlite3_context_db_handle(c));
    const char* text = type == SQLITE_TEXT ? (const char*)sqlite3_value_text(v[0]) : NULL;
    AccDate a;
    double x;
    /* Text that reads as a number is formatted as one. When numericText refuses it, x is not used
       below. */
    const int isNumber = type == SQLITE_INTEGER || type == SQLITE_FLOAT || (text && numericText(text, &x));
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        x = sqlite3_value_double(v[0]);
    if (!f || !*f) {
        /* Without a format a stored date is shown in the general form, and this is tried before
           the number. */
        if (text && parseDate(text, &a))
            generalDate(out, a);
        else if (isNumber)
            appendNumber(out, x);
        else
            sqlite3_str_appendall(out, text ? text : "");
    } else if (isNumberFormat(f)) {
        if (isNumber)
            formatNumber(out, x, f);
        else
            sqlite3_str_appendall(out, text ? text : "");
    } else if (dateArg(v[0], &a) == 1) {
        formatDate(out, a, f);
    } else {
        sqlite3_str_appendall(out, text ? text : "");
    }
    const int len = sqlite3_str_length(out);
    char* result = sqlite3_str_finish(out);
    sqlite3_result_text(c, result ? result : "", len, result ? sqlite3_free : SQLITE_STATIC);
}

/* ---- digests ---------------------------------------------------------------------- */

/* md5(x): the MD5 digest of a value's bytes as 32 lower-case hex digits, as PostgreSQL's
 * md5() gives it; NULL for NULL. The program compares a stored document with what it wrote
 * by its length and this digest, so that the document does not cross the connection again. */

typedef struct
{
    /* The four running words of the digest; md5Block adds the result of each block to them. */
    uint32_t state[4];
    /* All bytes added so far, padding included. Its remainder by 64 is also the place in block
       where the next byte goes. */
    uint64_t length;
    unsigned char block[64];
} Md5;

static const uint32_t kMd5Sines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
static const unsigned char kMd5Shifts[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                             5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                             4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                             6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

static void md5Block(Md5* m, const unsigned char* p)
{
    uint32_t w[16];
    /* The words are put together byte by byte, lowest first, so the result does not depend on the
       machine's byte order. */
    for (int i = 0; i < 16; ++i)
        w[i] = (uint32_t)p[i * 4] | (uint32_t)p[i * 4 + 1] << 8 | (uint32_t)p[i * 4 + 2] << 16 |
               (uint32_t)p[i * 4 + 3] << 24;
    uint32_t a = m->state[0], b = m->state[1], c = m->state[2], d = m->state[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        /* Four rounds of 16 steps, each with its own mixing function and its own order of reading
           the 16 words. In the second, step 16 reads word 81 % 16 = 1. */
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        /* The sum is meant to wrap at 32 bits, which unsigned arithmetic guarantees. */
        const uint32_t t = a + f + kMd5Sines[i] + w[g];
        a = d;
        d = c;
        c = b;
        /* Rotates t to the left. The shifts lie between 4 and 23, so neither shift reaches 32,
           which C leaves undefined. */
        b += (t << kMd5Shifts[i]) | (t >> (32 - kMd5Shifts[i]));
    }
    m->state[0] += a;
    m->state[1] += b;
    m->state[2] += c;
    m->state[3] += d;
}

static void md5Add(Md5* m, const unsigned char* p, size_t n)
{
    /* Read before the length grows, as it says how full the block was left by the last call. */
    size_t used = (size_t)(m->length % 64);
    m->length += n;
    while (n > 0) {
        const size_t take = n < 64 - used ? n : 64 - used;
        memcpy(m->block + used, p, take);
        used += take;
        p += take;
        n -= take;
        /* A full block is digested and filled again from its start, so the input may come in
           pieces of any size. */
        if (used == 64) {
            md5Block(m, m->block);
            used = 0;
        }
    }
}

static void md5Func(sqlite3_context* c, int argc, sqlite3_value** v)
{
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) {
        sqlite3_result_null(c);
        return;
    }
    /* Text is digested as its UTF-8 bytes, a blob as it is. */
    const unsigned char* bytes =
        sqlite3_value_type(v[0]) == SQLITE_BLOB ? sqlite3_value_blob(v[0]) : sqlite3_value_text(v[0]);
    const int n = sqlite3_value_bytes(v[0]);
    Md5 m = {{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476}, 0, {0}};
    /* An empty blob has no bytes to point at: sqlite3_value_blob gives NULL for it, and that must
       not reach memcpy. */
    if (n > 0)
        md5Add(&m, bytes, (size_t)n);
    /* Taken before the padding, because md5Add counts the padding in the length too. */
    const uint64_t bits = m.length * 8;
    const unsigned char one = 0x80, zero = 0;
    md5Add(&m, &one, 1);
    /* Zeros up to 56 leave exactly 8 bytes of the block for the length. A text of 3 bytes gets the
       mark and 52 zeros and fits one block; one of 60 bytes needs a second. */
    while (m.length % 64 != 56)
        md5Add(&m, &zero, 1);
    unsigned char tail[8];
    for (int i = 0; i < 8; ++i)
        tail[i] = (unsigned char)(bits >> (8 * i));
    md5Add(&m, tail, 8);
    char hex[33];
    /* Each word gives its bytes lowest first. Every call writes two digits and a closing zero,
       which the next call overwrites, so the buffer needs 33 bytes. */
    for (int i = 0; i < 16; ++i)
        snprintf(hex + 2 * i, 3, "%02x", (unsigned)((m.state[i / 4] >> (8 * (i % 4))) & 0xff));
    sqlite3_result_text(c, hex, 32, SQLITE_TRANSIENT);
}

/* ---- registration ------------------------------------------------------------------ */

typedef struct
{
    const char* name;
    /* SQLite chooses by name and number of arguments, so a function with optional ones stands in
       the table once for each count. -1 takes any number. */
    int args;
    /* 1 promises the same result for the same arguments, which lets SQLite reuse one. The clock
       functions must keep 0. */
    int deterministic;
    void (*func)(sqlite3_context*, int, sqlite3_value**);
} Function;

/* An entry with the name and argument count of one of SQLite's own functions replaces it on this
   connection. Replacing like changes the LIKE operator itself, which calls that function. */
static const Function kFunctions[] = {
    {"ucase", 1, 1, ucaseFunc},
    {"lcase", 1, 1, lcaseFunc},
    {"access_left", 2, 1, leftFunc},
    {"access_right", 2, 1, rightFunc},
    {"instr", 2, 1, instrFunc},
    {"instr", 3, 1, instrFunc},
    {"instr", 4, 1, instrFunc},
    {"space", 1, 1, spaceFunc},
    {"nz", 1, 1, nzFunc},
    {"nz", 2, 1, nzFunc},
    {"val", 1, 1, valFunc},
    {"str", 1, 1, strFunc},
    {"cint", 1, 1, cintFunc},
    {"clng", 1, 1, cintFunc},
    {"int", 1, 1, intFunc},
    {"fix", 1, 1, fixFunc},
    {"sgn", 1, 1, sgnFunc},
    {"concat", -1, 1, concatFunc},
    {"year", 1, 1, yearFunc},
    {"month", 1, 1, monthFunc},
    {"day", 1, 1, dayFunc},
    {"hour", 1, 1, hourFunc},
    {"minute", 1, 1, minuteFunc},
    {"second", 1, 1, secondFunc},
    {"weekday", 1, 1, weekdayFunc},
    {"weekday", 2, 1, weekdayFunc},
    {"datepart", 2, 1, datepartFunc},
    {"datepart", 3, 1, datepartFunc},
    {"dateadd", 3, 1, dateaddFunc},
    {"datediff", 3, 1, datediffFunc},
    {"datediff", 4, 1, datediffFunc},
    {"dateserial", 3, 1, dateserialFunc},
    {"timeserial", 3, 1, timeserialFunc},
    {"cdate", 1, 1, cdateFunc},
    {"datevalue", 1, 1, datevalueFunc},
    {"access_format", 1, 1, formatFunc},
    {"access_format", 2, 1, formatFunc},
    {"md5", 1, 1, md5Func},
    {"like", 2, 1, likeFunc},
    {"like", 3, 1, likeFunc},
    /* Without arguments these are Access's clock: now() the date and time, date() today at
     * midnight, time() the time on 30 December 1899. date('now') and time('now') remain
     * SQLite's own. */
    {"now", 0, 0, nowFunc},
    {"date", 0, 0, dateFunc},
    {"time", 0, 0, timeFunc},
};

EXPORT int sqlite3_extension_init(sqlite3* db, char** err, const sqlite3_api_routines* api)
{
    (void)err;
    /* Must come before the first sqlite3_ call, as those calls use the pointer it sets. */
    SQLITE_EXTENSION_INIT2(api);
    for (size_t i = 0; i < sizeof kFunctions / sizeof kFunctions[0]; ++i) {
        const Function* f = &kFunctions[i];
        const int flags = SQLITE_UTF8 | (f->deterministic ? SQLITE_DETERMINISTIC : 0);
        const int rc = sqlite3_create_function(db, f->name, f->args, flags, NULL, f->func, NULL, NULL);
        /* The first failure is returned at once, so that the loading fails instead of leaving
           queries to run without some of the functions. */
        if (rc != SQLITE_OK)
            return rc;
    }
    const int rc = sqlite3_create_collation(db, "FOLDCASE", SQLITE_UTF8, NULL, foldCaseCompare);
    if (rc != SQLITE_OK)
        return rc;
    /* Registered apart from the table because an aggregate has a step and a final function in
       place of a single one. It replaces SQLite's own avg on this connection. */
    return sqlite3_create_function(db, "avg", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, NULL, NULL, avgStep,
                                   avgFinal);
}

/* A second entry under a name of its own, with the same registration, for a loader that asks for
   it by name. */
EXPORT int sqlite3_personnelsqlite_init(sqlite3* db, char** err, const sqlite3_api_routines* api)
{
    return sqlite3_extension_init(db, err, api);
}
