/*
 * Works out course and action dates by stepping a QDate one day at a time over weekends, then
 * turning it back into date text.
 */
#include "CourseDates.h"

#include "DateFunctions.h"

#include <QDate>
#include <cmath>
#include <cstdlib>

namespace {

QDate leadingDate(const QString& text)
{
    return QDate(text.mid(0, 4).toInt(), text.mid(5, 2).toInt(), text.mid(8, 2).toInt());
}

bool isWeekend(const QDate& day)
{
    return day.dayOfWeek() >= Qt::Saturday;
}

} // namespace

QString CalcCourseEndDate(const QString& start, double duration, int display)
{
    QDate day = leadingDate(start);
    if (!day.isValid())
        return {};
    if (day.dayOfWeek() == Qt::Saturday)
        day = day.addDays(2);
    else if (day.dayOfWeek() == Qt::Sunday)
        day = day.addDays(1);
    // The start day is the first; a fraction left over takes a day of its own.
    const long extraDays = static_cast<long>(std::trunc(duration - 0.001));
    // The day is a weekday here, so one step can reach a Saturday but never a Sunday. Two days
    // from Friday 14/04/2000: extraDays is trunc(1.999) = 1, and the step to Saturday moves on to
    // Monday 17/04/2000.
    for (long i = 0; i < extraDays; ++i) {
        day = day.addDays(1);
        if (day.dayOfWeek() == Qt::Saturday)
            day = day.addDays(2);
    }
    return display ? StoredDateToDisplay(QDateToStoredDate(day)) : QDateToStoredDate(day);
}

QString StandardActionDate(const QString& courseStart, long days)
{
    QDate day = leadingDate(courseStart);
    if (!day.isValid())
        return {};
    const int step = days < 0 ? -1 : 1;
    // Only weekdays raise the count: -1 from Monday 17/04/2000 passes Sunday and Saturday and ends
    // on Friday 14/04/2000.
    for (long counted = 0; counted < std::labs(days);) {
        day = day.addDays(step);
        if (!isWeekend(day))
            ++counted;
    }
    return QDateToStoredDate(day);
}
