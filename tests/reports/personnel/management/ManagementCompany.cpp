/*
 * Adds a second group of employees, 101 to 108, to the fixture company and gives them jobs, posts,
 * pay, training, courses, grievances and incidents for the management reports. The small helpers
 * turn C strings and dates into SQL literals, with nullptr as NULL, and the function joins them
 * into statements run one by one through ReportCompany::exec. Employees go in first and courses
 * before their places, since later rows refer to them by id. Most dates sit on or beside the edges
 * of 2025; two job ends follow the current date instead.
 */
#include "ManagementCompany.h"

#include "ReportCompany.h"

#include <QDate>

namespace {

// Escapes the text and adds the quote marks, so the statements must not put marks of their own
// around it. An empty string is not nullptr and stays an empty text.
QString mgmtText(const char* text)
{
    return text ? ReportCompany::quoted(QString::fromUtf8(text)) : QStringLiteral("NULL");
}

// The # marks and midnight are part of the result. The date must be in ISO form and is not checked
// here.
QString mgmtDate(const char* date)
{
    return date ? QStringLiteral("#%1 00:00:00#").arg(QLatin1String(date)) : QStringLiteral("NULL");
}

// The same literal as mgmtDate, for a date worked out at run time. It has no case for a missing
// date.
QString mgmtDay(const QDate& date)
{
    return QStringLiteral("#%1 00:00:00#").arg(date.toString(QStringLiteral("yyyy-MM-dd")));
}

// One row of the Employee table. Pointers may be nullptr where the column is to be NULL; the
// numbers of the other tables' rows refer to id.
struct MgmtEmployee
{
    long id;
    const char* surname;
    const char* firstname;
    const char* dept;
    const char* loc;
    const char* employed;
    // Fills two columns: the leaving date, and the leaver flag, which is TRUE whenever a date is
    // given. Employee 104 is therefore flagged although the date is the day after 2025 ends.
    const char* left;
    bool male;
    const char* ethnic;
    bool disabled;
    const char* type;
    // Chosen around birthdays: 101, born 31 December 1975, turns 50 on the last day of 2025, while
    // 108, born 1 January 2003, is still 22 that day and turns 23 on the next.
    const char* dob;
};

// Ages on 31/12/2025: 50, 25, 40, 65, none, 35, 40, 22.
const MgmtEmployee kMgmtEmployees[] = {
    {101, "Start", "Stella", "ADM", "LDN", "2025-02-01", nullptr, false, "White", false, "FT", "1975-12-31"},
    {102, "Early", "Ed", "PRD", "LDN", "2010-05-10", nullptr, true, nullptr, true, nullptr, "2000-12-31"},
    {103, "Gone", "Gary", "ADM", "MCR", "2015-01-01", "2025-12-31", true, "White", false, "FT", "1985-06-01"},
    {104, "Stay", "Sue", "ADM", "MCR", "2015-01-01", "2026-01-01", false, "", false, "", "1960-12-31"},
    {105, "Quote", "Quinn", "Q'A", "MCR", "2020-03-15", nullptr, false, "Asian", false, "PT", nullptr},
    {106, "Hidden", "Hal", "PRD", "MCR", "2025-06-01", nullptr, true, "Black", false, "FT", "1990-06-15"},
    {107, "Mover", "Mo", "PRD", "LDN", "2018-01-01", nullptr, true, "White", false, "FT", "1985-03-01"},
    {108, "Edge", "", "ADM", "LDN", "2019-01-01", nullptr, false, "Mixed", false, "PT", "2003-01-01"},
};

} // namespace

// Expects a company in which these employee ids, course ids 1 to 4 and the posts and course codes
// below are not yet taken.
void AddManagementCompany(ReportCompany& company)
{
    // The values go in by marker number: the id takes %1, the next eight %2 to %9 and the last
    // four %10 to %13. A new column has to keep this order in both the statement and the calls.
    for (const MgmtEmployee& e : kMgmtEmployees)
        company.exec(
            QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [Firstname], [DeptCode], [LocCode], "
                           "[dateemploy], [left], [dateleft], [sex], [ethnic], [disabled], [employtype], "
                           "[dob], [SecLevel]) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, "
                           "%13, 5)")
                .arg(e.id)
                .arg(mgmtText(e.surname), mgmtText(e.firstname), mgmtText(e.dept), mgmtText(e.loc),
                     mgmtDate(e.employed), e.left ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                     mgmtDate(e.left), e.male ? QStringLiteral("TRUE") : QStringLiteral("FALSE"))
                .arg(mgmtText(e.ethnic), e.disabled ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                     mgmtText(e.type), mgmtDate(e.dob)));

    // Job periods. 107: a pay change on the same post in the period, then a move; 108: a move
    // the day before the period, one on its last day and one the day after; 106 (outside the
    // restricted user's access): a first job in the period and a move; 101: a first job on
    // the employment date only; 104 and 105: posts that ended yesterday and end today.
    const QDate today = QDate::currentDate();
    // The periods are held as finished SQL literals and not as C strings, because two of the ends
    // are computed. Both come from one reading of the current date, so 104's job ends the day
    // before 105's even if midnight passes meanwhile.
    const struct
    {
        long id;
        QString from;
        QString to;
        const char* post;
    } jobs[] = {
        {107, mgmtDate("2018-01-01"), mgmtDate("2024-12-31"), "Clerk"},
        {107, mgmtDate("2025-01-01"), mgmtDate("2025-05-31"), "Clerk"},
        {107, mgmtDate("2025-06-01"), mgmtDate(nullptr), "Manager"},
        {108, mgmtDate("2019-01-01"), mgmtDate("2024-12-30"), "Clerk"},
        {108, mgmtDate("2024-12-31"), mgmtDate("2025-12-30"), "Analyst"},
        {108, mgmtDate("2025-12-31"), mgmtDate("2025-12-31"), "Lead"},
        {108, mgmtDate("2026-01-01"), mgmtDate(nullptr), "Chief"},
        {106, mgmtDate("2025-06-01"), mgmtDate("2025-08-31"), "Clerk"},
        {106, mgmtDate("2025-09-01"), mgmtDate("1899-12-30"), "Manager"},
        {101, mgmtDate("2025-02-01"), mgmtDate(nullptr), "Clerk"},
        {104, mgmtDate("2015-01-01"), mgmtDay(today.addDays(-1)), "Analyst"},
        {105, mgmtDate("2020-03-15"), mgmtDay(today), "Analyst"},
    };
    // Only the post still needs quoting; from and to are literals already, and passing them
    // through mgmtText would turn the dates into text.
    for (const auto& j : jobs)
        company.exec(
            QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [dateto], [position]) VALUES (%1, %2, "
                           "%3, %4)")
                .arg(j.id)
                .arg(j.from, j.to, mgmtText(j.post)));
    // Manager: one place, two holders. Lead: not in use, its holder's period over.
    for (const char* post : {"('Analyst', 1, 1, TRUE)", "('Clerk', 2, 1, TRUE)", "('Lead', 1, 2, FALSE)",
                             "('Manager', 1, 1, TRUE)"})
        company.exec(
            QStringLiteral("INSERT INTO [v-position] ([keyfield], [number], [shares], [InUse]) VALUES %1")
                .arg(QLatin1String(post)));

    // Pay: current rows end NULL or on the empty date; an old row, a row of 0 and two
    // current rows of one employee in different periods.
    const struct
    {
        long id;
        const char* from;
        const char* to;
        // An amount per period, so rows cannot be compared by this figure alone: 24000 is a year's
        // pay for 101 and 1500.5 a month's for 103.
        double pay;
        // nullptr leaves the period NULL, as on the older of the two current rows of employee 107.
        const char* period;
    } pays[] = {
        {101, "2025-02-01", nullptr, 24000, "Annual"},
        {102, "2010-05-10", "2019-12-31", 10000, "Annual"},
        {102, "2020-01-01", nullptr, 30000, "Annual"},
        {103, "2015-01-01", nullptr, 1500.5, "Monthly"},
        {104, "2015-01-01", "1899-12-30", 2000, "Monthly"},
        {105, "2020-03-15", nullptr, 0, "Weekly"},
        {107, "2018-01-01", nullptr, 12.75, nullptr},
        {107, "2025-06-01", nullptr, 1800, "Monthly"},
        {108, "2019-01-01", nullptr, 27000, "Annual"},
    };
    // Pay is written with a decimal point whatever the locale, so 12.75 does not gain a comma that
    // would split the list of values.
    for (const auto& p : pays)
        company.exec(
            QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [dateto], [pay], [period]) VALUES "
                           "(%1, %2, %3, %4, %5)")
                .arg(p.id)
                .arg(mgmtDate(p.from), mgmtDate(p.to))
                .arg(p.pay)
                .arg(mgmtText(p.period)));

    company.exec(
        QStringLiteral("INSERT INTO [v-courses] ([keyfield], [Description]) VALUES ('FIRST', 'First Aid')"));
    // The quote marks are doubled by hand, as this text does not pass through mgmtText. What is
    // stored is SAF'E, the same code that the training rows below use.
    company.exec(QStringLiteral(
        "INSERT INTO [v-courses] ([keyfield], [Description]) VALUES ('SAF''E', 'Safety ''1''')"));
    // Old-style training records. In 2025 they give 3.5 days of FIRST (1.5 + 2), 1.5 of SAF'E (0.5
    // + 1) and 1 of NOCODE; the 3 days of employee 105 fall on the day before the year starts.
    const struct
    {
        long id;
        const char* date;
        const char* course;
        double days;
    } training[] = {
        {101, "2025-03-01", "FIRST", 1.5}, {102, "2025-04-01", "FIRST", 2},
        {104, "2025-12-31", "SAF'E", 0.5}, {105, "2024-12-31", "FIRST", 3},
        {107, "2025-01-01", "NOCODE", 1},  {103, "2025-05-05", "SAF'E", 1},
    };
    for (const auto& t : training)
        company.exec(
            QStringLiteral("INSERT INTO [e-training] ([empid], [CourseDate], [CourseCode], [DurationDays]) "
                           "VALUES (%1, %2, %3, %4)")
                .arg(t.id)
                .arg(mgmtDate(t.date), mgmtText(t.course))
                .arg(t.days));

    // Diaried courses: 1 is the old record of 101 on 01/03/2025 as the conversion made it
    // (counted once); 2 has two completed places of the period among a cancelled and a
    // scheduled one, and names the code that the old records' list does not describe; 3 lies
    // before the period; 4 is still to come.
    const struct
    {
        long id;
        const char* course;
        const char* description;
        const char* start;
        double days;
        // Status of the course itself. Each place below has its own, and the two can differ:
        // course 2 is completed but has a cancelled and a scheduled place.
        const char* status;
    } courses[] = {
        {1, "FIRST", "First Aid", "2025-03-01", 1.5, "Completed"},
        {2, "NOCODE", "Managing People", "2025-06-02", 2, "Completed"},
        {3, "NOCODE", "Managing People", "2024-11-01", 2, "Completed"},
        {4, "IT", "Spreadsheets", "2025-09-01", 1, "Scheduled"},
    };
    // %4 occurs twice, so the start date also becomes the end date. Course 2 thus lasts two days
    // by its duration but begins and ends on 2 June.
    for (const auto& c : courses)
        company.exec(QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Description], "
                                    "[StartDate], [EndDate], [Duration], [Status], [Type]) VALUES (%1, %2, %3, %4, "
                                    "%4, %5, %6, 'Ad Hoc')")
                         .arg(c.id)
                         .arg(mgmtText(c.course), mgmtText(c.description), mgmtDate(c.start))
                         .arg(c.days)
                         .arg(mgmtText(c.status)));
    // Course id, employee id and status, written as ready SQL. The ids must match the courses and
    // employees inserted above.
    for (const char* row : {"(1, 101, 'Completed')", "(2, 102, 'Completed')", "(2, 103, 'Completed')",
                            "(2, 104, 'Cancelled')", "(2, 105, 'Scheduled')", "(3, 102, 'Completed')",
                            "(4, 106, 'Scheduled')"})
        company.exec(QStringLiteral("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Status]) VALUES %1")
                         .arg(QLatin1String(row)));

    // Grievances on the first and the last day of 2025 and one on the day before it, so a bound
    // that is off by a day changes the count from two.
    for (const char* row :
         {"(101, #2025-01-01 00:00:00#)", "(102, #2025-12-31 00:00:00#)", "(103, #2024-12-31 00:00:00#)"})
        company.exec(
            QStringLiteral("INSERT INTO [e-griev] ([empid], [grdate]) VALUES %1").arg(QLatin1String(row)));
    // One incident inside 2025 and one on the day after it, which tests the upper bound from the
    // other side.
    for (const char* row : {"(107, #2025-06-06 00:00:00#)", "(108, #2026-01-01 00:00:00#)"})
        company.exec(QStringLiteral("INSERT INTO [e-discipline] ([empid], [ActDate]) VALUES %1")
                         .arg(QLatin1String(row)));
}
