#include "DemoAbsence.h"

#include "Database.h"
#include "DemoRows.h"
#include "OdbcStatement.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

using namespace DemoRows;

namespace {

struct AbsentEmployee
{
    long id;
    QDate start;
    QDate left; // invalid while he works here
    double entitlement;
    QString profile;
    std::array<double, 7> week; // the working pattern, Sunday first: the day's share of a working day
};

struct HolidayYear
{
    QString name;
    QDate start;
    QDate end;
};

// The share of a working day of a pattern word the demo writes.
double patternShare(const QString& word)
{
    if (word == QLatin1String("Yes"))
        return 1;
    if (word == QLatin1String("1/2 Day"))
        return 0.5;
    return 0;
}

// The working days from first to last, both included, by the employee's own pattern, as
// the absence and holiday screens count them.
double workingDays(const AbsentEmployee& e, const QDate& first, const QDate& last)
{
    double days = 0;
    for (QDate d = first; d <= last; d = d.addDays(1))
        days += e.week[size_t(d.dayOfWeek() % 7)];
    return days;
}

// The entitlement of a year the employee started in: its share by the months left, a start
// in a month's first week counting that month, rounded up to the half day, as the holiday
// screens pro-rate it.
double proRata(double entitlement, const QDate& started, const QDate& yearEnd)
{
    const int first = started.day() <= 7 ? started.month() - 1 : started.month();
    int months = yearEnd.month() < first ? yearEnd.month() + 12 - first : yearEnd.month() - first;
    if (months == 0 && started.year() < yearEnd.year())
        months = 12;
    const double share = std::min(entitlement, entitlement * months / 12.0);
    return std::min(entitlement, std::floor(2 * share + 0.999) / 2);
}

// The Monday on or after date.
QDate monday(const QDate& date)
{
    return date.addDays((8 - date.dayOfWeek()) % 7);
}

QString number(double value)
{
    return QString::number(value, 'f', 2);
}

QString text(const QString& value)
{
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

std::vector<AbsentEmployee> readEmployees(CDatabase& db)
{
    std::vector<AbsentEmployee> employees;
    OdbcStatement st(db);
    st.execDirect(db.rewrite(QStringLiteral("SELECT [empid], [dateemploy], [dateleft], [holdays], [HolProfile], "
                                            "[WDSunday], [WDMonday], [WDTuesday], [WDWednesday], [WDThursday], "
                                            "[WDFriday], [WDSaturday] FROM [Employee] ORDER BY [empid]")));
    while (st.fetch()) {
        std::array<double, 7> week{};
        for (int day = 0; day < 7; ++day)
            week[size_t(day)] = patternShare(st.getText(6 + day));
        employees.push_back({st.getText(1).toLong(), QDate::fromString(st.getText(2).left(10), Qt::ISODate),
                             QDate::fromString(st.getText(3).left(10), Qt::ISODate), st.getText(4).toDouble(),
                             st.getText(5), week});
    }
    return employees;
}

} // namespace

void DemoAbsence::fill(CDatabase& db)
{
    const QDate today = QDate::currentDate();
    const std::vector<AbsentEmployee> employees = readEmployees(db);
    if (employees.empty())
        return;

    // The company's years run from April: the last one, the current one and the next.
    const int current = today.month() >= 4 ? today.year() : today.year() - 1;
    std::vector<HolidayYear> years;
    for (int y = current - 1; y <= current + 1; ++y)
        years.push_back({QStringLiteral("%1/%2").arg(y).arg((y + 1) % 100, 2, 10, QLatin1Char('0')),
                         QDate(y, 4, 1), QDate(y + 1, 3, 31)});
    std::set<QString> profiles;
    for (const AbsentEmployee& e : employees)
        if (!e.profile.isEmpty())
            profiles.insert(e.profile);
    Rows companyYears(db, "INSERT INTO [v-holyear] ([Profile], [YearNo], [StartDate], [EndDate]) VALUES ");
    for (const QString& profile : profiles)
        for (const HolidayYear& year : years)
            companyYears.add(
                QStringList{text(profile), text(year.name), sqlDate(year.start), sqlDate(year.end)});
    companyYears.flush();

    Rows holidayYears(db, "INSERT INTO [e-holyear] ([empid], [YearNo], [Entitlement], [PrevYear], [Profile], "
                          "[Open]) VALUES ");
    Rows bookings(
        db, "INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate], [Taken]) VALUES ");
    Rows absences(db, "INSERT INTO [e-absence] ([empid], [datefrom], [dateto], [noofdays], [absreason], "
                      "[comments], [OpenEnded]) VALUES ");
    const char* reasons[] = {"Sickness", "Medical Appointment", "Compassionate"};
    for (const AbsentEmployee& e : employees) {
        if (!e.start.isValid() || e.profile.isEmpty())
            continue;
        const QString id = QString::number(e.id);
        const QString profile = text(e.profile);
        const QDate last = e.left.isValid() ? e.left : QDate(current + 2, 3, 31);
        // A few employees are off now, for as long as it takes: nothing is booked from then on.
        QDate runningFrom;
        if (!e.left.isValid() && e.id % 37 == 0 && monday(today.addDays(-17)) >= e.start)
            runningFrom = monday(today.addDays(-17));
        const QDate bookableTo = runningFrom.isValid() ? runningFrom.addDays(-1) : last;
        for (const HolidayYear& year : years) {
            if (e.start > year.end || last < year.start)
                continue;
            // A year begun after the employee started carries his full entitlement; the year
            // he started in, its share by the months left.
            const double entitlement = e.start > year.start ? proRata(e.entitlement, e.start, year.end) : e.entitlement;
            const bool open = year.end >= today;
            holidayYears.add(QStringList{id, text(year.name), number(entitlement), number(0), profile,
                                         open ? QStringLiteral("TRUE") : QStringLiteral("FALSE")});
            // A week in the summer and, for every other employee, one before Christmas, in
            // the last year and this one.
            if (year.start.year() > current)
                continue;
            for (const QDate& around : {QDate(year.start.year(), 7, 10 + int(e.id % 14)),
                                        QDate(year.start.year(), 12, 1 + int(e.id % 8))}) {
                if (around.month() == 12 && e.id % 2 != 0)
                    continue;
                const QDate first = monday(around);
                const QDate end = first.addDays(4);
                if (first < e.start || end > bookableTo || end > year.end)
                    continue;
                bookings.add(QStringList{id, profile, text(year.name), sqlDate(first), sqlDate(end),
                                         number(workingDays(e, first, end))});
            }
        }
        // Past absences: a day or two off sick in the spring, each year he was here.
        if (e.id % 3 == 0) {
            for (const HolidayYear& year : years) {
                const QDate first = monday(QDate(year.start.year(), 5, 1 + int(e.id % 20)));
                const QDate end = first.addDays(int(e.id % 2));
                if (first < e.start || end > last || end >= today ||
                    (runningFrom.isValid() && end >= runningFrom))
                    continue;
                absences.add(QStringList{id, sqlDate(first), sqlDate(end), number(workingDays(e, first, end)),
                                         quoted(reasons[(e.id / 3) % 3]), quoted("Called in."),
                                         QStringLiteral("FALSE")});
            }
        }
        if (runningFrom.isValid())
            absences.add(QStringList{id, sqlDate(runningFrom), sqlDate(today),
                                     number(workingDays(e, runningFrom, today)), quoted("Sickness"),
                                     quoted("Signed off by the doctor."), QStringLiteral("TRUE")});
    }
    for (Rows* rows : {&holidayYears, &bookings, &absences})
        rows->flush();
}
