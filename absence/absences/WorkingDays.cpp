#include "WorkingDays.h"

#include "WorkingPattern.h"

#include <QDate>

double CountWorkingDays(const double fractions[7], const QDate& first, const QDate& last)
{
    if (!first.isValid() || !last.isValid() || last < first)
        return 0;
    // Calendar dates, not times of day: no day is counted twice or missed across a change
    // of the clocks. Whole weeks count the week's sum, the days left one by one.
    const qint64 days = first.daysTo(last) + 1;
    double week = 0;
    for (int day = 0; day < 7; ++day)
        week += fractions[day];
    double total = double(days / 7) * week;
    const int firstWeekday = first.dayOfWeek() % 7; // Qt: Monday 1 ... Sunday 7
    for (qint64 i = 0; i < days % 7; ++i)
        total += fractions[(firstWeekday + i) % 7];
    return total;
}

double CountWorkingDays(long empid, const QDate& first, const QDate& last, CDatabase* database)
{
    double fractions[7] = {0, 1, 1, 1, 1, 1, 0};
    LoadWorkingPattern(empid, fractions, database);
    return CountWorkingDays(fractions, first, last);
}
