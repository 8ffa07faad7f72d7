/*
 * Fills a test company's database with a fixed set of training data: diaried courses, delegate
 * places, actions, a course catalogue, training needs, past training records and budgets. Most
 * rows sit in constant tables as plain values; AddTrainingReportCourses turns each into an INSERT
 * statement and hands it to the company's exec. Budget years, periods, budget amounts and
 * employees' needs are written straight as SQL text instead, so quotes in them are doubled by
 * hand. Rows refer to each other by course id, course code and budget period, so a change to one
 * table can alter what another table's rows stand for.
 */
#include "TrainingReportCourses.h"

#include "ReportCompany.h"

namespace {

// A row of [DiariedCourse]. Text is kept raw, as in O'NEIL, and is quoted only when the statement
// is built. The provider has no field here; two courses get theirs from UPDATE statements at the
// end.
struct FixtureCourse
{
    long id;
    const char* code;
    const char* description;
    // Dates are year-month-day text without a time, because courseDate pastes them unchanged into
    // a date literal.
    const char* start;
    const char* end;
    // Set by hand and not worked out from the dates: EXCEL lasts 0.5 although its dates run from 1
    // December 1999 to 5 January 2000.
    double duration;
    bool internal;
    int maximum;
    int minimum;
    const char* status;
    const char* type;
};

// The codes AXB and A_B belong together: in a standard SQL LIKE pattern an unescaped underscore
// stands for one character, so A_B would match both. The percent signs in two descriptions serve a
// similar end. Other rows cover a quote, a zero maximum, cancelled and postponed courses, and
// dates that cross a month, quarter or century end.
const FixtureCourse kFixtureCourses[] = {
    {1, "FIRST AID", "First Aid", "2025-01-10", "2025-01-11", 2, true, 10, 2, "Scheduled", "Standard"},
    {2, "O'NEIL", "Quote's Conference", "2025-01-10", "2025-01-10", 1.5, false, 0, 0, "Scheduled",
     "Conference"},
    {3, "FORK", "Forklift", "2025-03-31", "2025-04-02", 3, true, 2, 1, "Scheduled", "Ad Hoc"},
    {4, "EXCEL", "Excel 100%", "1999-12-01", "2000-01-05", 0.5, false, 10, 4, "Completed", "Standard"},
    {5, "CANC", "Cancelled Course", "2025-06-01", "2025-06-01", 1, true, 5, 0, "Cancelled", "Standard"},
    {6, "ZERO", "Zero Maximum", "2025-07-01", "2025-07-02", 1, false, 0, 2, "Scheduled", "Standard"},
    {7, "POSTPONED", "Other Status", "2025-02-01", "2025-02-01", 1, true, 5, 1, "Postponed", "Standard"},
    {8, "MARCH", "March Course", "2000-03-31", "2000-04-03", 4, true, 10, 0, "Scheduled", "Standard"},
    {9, "AXB", "Axb Course", "2025-09-01", "2025-09-01", 1, true, 5, 1, "Scheduled", "Standard"},
    {10, "A_B", "A_B% Course", "2025-09-02", "2025-09-02", 1, true, 5, 1, "Scheduled", "Standard"},
};

// Ties an employee to a course by id. The place has its own status, independent of the course's:
// the completed course 4 still has a scheduled place.
struct FixturePlace
{
    long course;
    long employee;
    const char* status;
};

// Places are chosen against each course's limits. Course 3 has four scheduled places for a maximum
// of 2, course 6 has three for a maximum of 0, and course 4 has three that are not cancelled for a
// minimum of 4. Course 5 has only cancelled places, and courses 2, 7 and 8 have none.
const FixturePlace kFixturePlaces[] = {
    {1, 1, "Scheduled"}, {1, 2, "Scheduled"}, {1, 3, "Scheduled"}, {1, 4, "Cancelled"},  {3, 1, "Scheduled"},
    {3, 2, "Scheduled"}, {3, 3, "Scheduled"}, {3, 6, "Scheduled"}, {4, 1, "Completed"},  {4, 2, "Completed"},
    {4, 3, "Cancelled"}, {4, 6, "Scheduled"}, {5, 7, "Cancelled"}, {5, 8, "Cancelled"},  {6, 1, "Scheduled"},
    {6, 2, "Scheduled"}, {6, 3, "Scheduled"}, {9, 4, "Scheduled"}, {10, 5, "Scheduled"},
};

// An action of a course (employee 0) or of a delegate place.
struct FixtureAction
{
    // Course actions and delegate actions go to separate tables, so both sets number from 1.
    long id;
    long course;
    // The 0 of a course action is a filler: the statement for course actions has no employee
    // column and does not read it.
    long employee;
    // Also decides the closing date: a closed action is written with DateClosed equal to its
    // action date, an open one with NULL.
    bool closed;
    const char* date;
    const char* action;
};

// Two on one day whose ids run against the course code or employee order; closed ones;
// long overdue ones; one on the last day of the diary; ones after it.
const FixtureAction kFixtureCourseActions[] = {
    {1, 3, 0, false, "2025-01-03", "Send joining notes"}, {2, 1, 0, false, "2025-01-03", "Book room"},
    {3, 1, 0, true, "2025-01-05", "Closed action"},       {4, 6, 0, false, "2025-07-01", "Confirm trainer"},
    {5, 4, 0, false, "1999-11-20", "Overdue action"},     {6, 2, 0, false, "2025-03-31", "Last day | pipe"},
};

// Each course and employee pair here also appears in kFixturePlaces, so every delegate action has
// a place behind it. Keep that true when adding a row. The first two share a day and a text and
// differ only in id and employee, with the higher id on the lower employee.
const FixtureAction kFixtureDelegateActions[] = {
    {1, 1, 3, false, "2025-01-08", "Send invitation"},
    {2, 1, 1, false, "2025-01-08", "Send invitation"},
    {3, 3, 2, true, "2025-01-08", "Done"},
    {4, 6, 1, false, "2025-04-01", "After range"},
    {5, 4, 6, false, "2000-01-01", "Overdue"},
};

// A catalogue entry, matched to diaried courses and needs by code alone. A null provider is
// written as NULL, not as empty text.
struct FixtureStandardCourse
{
    const char* code;
    const char* description;
    bool internal;
    const char* provider;
    bool inUse;
};

// Descriptions differ on purpose from those of the diaried courses, so a result shows which table
// it came from: FORK is "Forklift Driving" here and "Forklift" in the diary. Its internal flag
// differs too.
const FixtureStandardCourse kFixtureStandardCourses[] = {
    {"FIRST AID", "First Aid Standard", true, "Red Cross", true},
    {"FORK", "Forklift Driving", false, "Lift & Co", true},
    {"OLD", "Old Course", true, nullptr, false},
    {"Q'CODE", "Quoted Code", false, "O'Provider", true},
};

struct FixtureStandardNeed
{
    const char* need;
    const char* code; // nullptr: none
    bool inUse;
};

// Needs whose course is in the catalogue, only diaried, nowhere, none, or has a quote.
const FixtureStandardNeed kFixtureStandardNeeds[] = {
    {"First aid cover", "FIRST AID", true},
    {"Postponed need", "POSTPONED", true},
    {"Unknown course", "NOWHERE", true},
    {"No course", nullptr, true},
    {"Old need", "OLD", false},
    {"Quoted need", "Q'CODE", true},
};

// Its codes are looked up in [v-courses], a separate list from the catalogue and the diary.
struct FixtureTrainingRecord
{
    long employee;
    const char* date;
    const char* code;
    // Days and money are written with QString's default of six significant digits, which values
    // such as 1234.5 fit; a longer number would be rounded. Employee 1's records in 2024 add up to
    // 3.5 days, 350.25 cost and 30.5 expenses.
    double days;
    double cost;
    double expenses;
    const char* notes; // nullptr: none
};

// Three records of one employee (notes that wrap and that break), a course code without a
// description, a leaver's record, records outside 2024.
const FixtureTrainingRecord kFixtureTrainingRecords[] = {
    {1, "2024-02-01", "FA", 1, 100, 20.5, nullptr},
    {1, "2024-05-01", "XL", 0.5, 50, 0, "Line one\r\nLine two"},
    {1, "2024-09-01", "FA", 2, 200.25, 10, "long"},
    {2, "2024-03-03", "NODESC", 1.5, 75, 5, nullptr},
    {4, "2024-04-04", "FA", 1, 999, 99, nullptr},
    {6, "2024-12-31", "XL", 1, 1234.5, 0, nullptr},
    {3, "2023-12-31", "FA", 1, 10, 1, nullptr},
    {3, "2025-01-01", "FA", 1, 10, 1, nullptr},
};

// One struct serves two cost tables.
struct FixtureBudgetCost
{
    // True for a delegate's cost, false for a course's. It picks the table, the name of the id
    // column and whether an employee is written. Ids may therefore repeat across the two kinds, as
    // 101 does.
    bool place;
    long id;
    const char* date;
    double cost;
    const char* holder;
    const char* type;
};

// Costs on a period's last day and the day after, an overspent period, a cost in a period
// its budget has no amount for; two of one delegate on one day.
const FixtureBudgetCost kFixtureBudgetCosts[] = {
    {false, 101, "2025-03-31", 120, "HR", "Courses"}, {false, 102, "2025-04-01", 80.5, "HR", "Courses"},
    {true, 101, "2025-02-15", 30, "HR", "Courses"},   {true, 102, "2025-09-30", 1500, "O'Sales", "Courses"},
    {false, 103, "2025-08-01", 20, "HR", "Travel"},   {true, 103, "2025-02-15", 12.5, "HR", "Travel"},
};

QString courseDate(const char* date)
{
    // Gives, for example, #2025-01-10 00:00:00#. The text is not checked, so a malformed date
    // would go into the statement as it stands.
    return QStringLiteral("#%1 00:00:00#").arg(QLatin1String(date));
}

} // namespace

// Meant to run once on a company, since the ids are fixed and a second run would insert them
// again. Employees are referred to by id, from 1 to 8, and are not created here. Courses go in
// before the rows that name them.
void AddTrainingReportCourses(ReportCompany& company)
{
    // Each arg call fills the lowest numbered markers left, so values must follow the marker
    // order. A call with several strings fills them in one pass, but later calls search the text
    // already put in. A percent sign followed by a digit in a code or description would thus be
    // taken for a marker; "Excel 100%" is followed by a quote and stays whole.
    for (const FixtureCourse& c : kFixtureCourses)
        company.exec(
            QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Description], "
                           "[StartDate], [EndDate], [Duration], [Internal], [MaximumPlaces], "
                           "[MinimumPlaces], [Status], [Type]) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, "
                           "%9, %10, %11)")
                .arg(c.id)
                .arg(ReportCompany::quoted(QString::fromUtf8(c.code)),
                     ReportCompany::quoted(QString::fromUtf8(c.description)), courseDate(c.start),
                     courseDate(c.end))
                .arg(c.duration)
                .arg(c.internal ? QStringLiteral("TRUE") : QStringLiteral("FALSE"))
                .arg(c.maximum)
                .arg(c.minimum)
                .arg(ReportCompany::quoted(QLatin1String(c.status)),
                     ReportCompany::quoted(QLatin1String(c.type))));
    for (const FixturePlace& p : kFixturePlaces)
        company.exec(QStringLiteral("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Status]) "
                                    "VALUES (%1, %2, %3)")
                         .arg(p.course)
                         .arg(p.employee)
                         .arg(ReportCompany::quoted(QLatin1String(p.status))));
    for (const FixtureAction& a : kFixtureCourseActions)
        company.exec(
            QStringLiteral("INSERT INTO [DiariedCourse_CourseAction] ([DiariedCourseActionID], "
                           "[DiariedCourseID], [Closed], [ActionDate], [DateClosed], [CourseAction]) VALUES "
                           "(%1, %2, %3, %4, %5, %6)")
                .arg(a.id)
                .arg(a.course)
                .arg(a.closed ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), courseDate(a.date),
                     a.closed ? courseDate(a.date) : QStringLiteral("NULL"),
                     ReportCompany::quoted(QString::fromUtf8(a.action))));
    for (const FixtureAction& a : kFixtureDelegateActions)
        company.exec(QStringLiteral("INSERT INTO [DelegatePlace_DelegateAction] ([DelegateActionID], "
                                    "[DiariedCourseID], [EmployeeID], [Closed], [ActionDate], [DateClosed], "
                                    "[DelegateAction]) VALUES (%1, %2, %3, %4, %5, %6, %7)")
                         .arg(a.id)
                         .arg(a.course)
                         .arg(a.employee)
                         .arg(a.closed ? QStringLiteral("TRUE") : QStringLiteral("FALSE"), courseDate(a.date),
                              a.closed ? courseDate(a.date) : QStringLiteral("NULL"),
                              ReportCompany::quoted(QString::fromUtf8(a.action))));
    for (const FixtureStandardCourse& c : kFixtureStandardCourses)
        company.exec(
            QStringLiteral("INSERT INTO [ValidStandardCourse] ([CourseCode], [Description], [Internal], "
                           "[Provider], [InUse]) VALUES (%1, %2, %3, %4, %5)")
                .arg(ReportCompany::quoted(QString::fromUtf8(c.code)),
                     ReportCompany::quoted(QString::fromUtf8(c.description)),
                     c.internal ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                     c.provider ? ReportCompany::quoted(QString::fromUtf8(c.provider))
                                : QStringLiteral("NULL"),
                     c.inUse ? QStringLiteral("TRUE") : QStringLiteral("FALSE")));
    for (const FixtureStandardNeed& n : kFixtureStandardNeeds)
        company.exec(
            QStringLiteral("INSERT INTO [ValidStandardTrainingNeed] ([TrainingNeed], [CourseCode], [InUse]) "
                           "VALUES (%1, %2, %3)")
                .arg(ReportCompany::quoted(QString::fromUtf8(n.need)),
                     n.code ? ReportCompany::quoted(QString::fromUtf8(n.code)) : QStringLiteral("NULL"),
                     n.inUse ? QStringLiteral("TRUE") : QStringLiteral("FALSE")));
    // Only FA and XL get a description, which leaves the record coded NODESC without one.
    company.exec(QStringLiteral(
        "INSERT INTO [v-courses] ([keyfield], [Description]) VALUES ('FA', 'First Aid Course')"));
    company.exec(
        QStringLiteral("INSERT INTO [v-courses] ([keyfield], [Description]) VALUES ('XL', 'Excel')"));
    // The null test comes first, so that a missing note becomes NULL and is never compared with
    // the marker word.
    for (const FixtureTrainingRecord& r : kFixtureTrainingRecords) {
        // "long": 250 characters without a break or a blank.
        const QString notes = !r.notes ? QStringLiteral("NULL")
                              : QLatin1String(r.notes) == QLatin1String("long")
                                  ? ReportCompany::quoted(QString(250, QLatin1Char('n')))
                                  : ReportCompany::quoted(QString::fromUtf8(r.notes));
        // The notes are filled in last, so nothing searches their text for markers afterwards.
        company.exec(
            QStringLiteral("INSERT INTO [e-training] ([empid], [CourseDate], [CourseCode], [DurationDays], "
                           "[Type], [Cost], [Expenses], [Notes]) VALUES (%1, %2, %3, %4, FALSE, %5, %6, %7)")
                .arg(r.employee)
                .arg(courseDate(r.date), ReportCompany::quoted(QLatin1String(r.code)))
                .arg(r.days)
                .arg(r.cost)
                .arg(r.expenses)
                .arg(notes));
    }
    // 2025 in four quarters; 2024/25 without periods; 2099, whose first period is the one
    // running whenever the tests run.
    for (const char* year : {"('2025', 4, #2025-01-01 00:00:00#, #2025-12-31 00:00:00#)",
                             "('2024/25', 0, #2024-04-01 00:00:00#, #2025-03-31 00:00:00#)",
                             "('2099', 2, #2099-01-01 00:00:00#, #2099-12-31 00:00:00#)"})
        company.exec(
            QStringLiteral("INSERT INTO [ValidBudgetYear] ([BudgetYear], [Periods], [StartDate], [EndDate]) "
                           "VALUES ") +
            QLatin1String(year));
    // A period stores only its end date; its start follows from the period before or from the
    // start of the year. A cost on 2025-03-31 thus falls in period 1 and one on 2025-04-01 in
    // period 2. The number of rows for each year matches its Periods value, so 2024/25 has none,
    // although a budget amount for its period 1 is added below.
    for (const char* period : {"('2025', 1, #2025-03-31 00:00:00#)", "('2025', 2, #2025-06-30 00:00:00#)",
                               "('2025', 3, #2025-09-30 00:00:00#)", "('2025', 4, #2025-12-31 00:00:00#)",
                               "('2099', 1, #2099-06-30 00:00:00#)", "('2099', 2, #2099-12-31 00:00:00#)"})
        company.exec(QStringLiteral(
                         "INSERT INTO [ValidBudgetYearPeriod] ([BudgetYear], [period], [EndDate]) VALUES ") +
                     QLatin1String(period));
    // HR's travel budget has no amount for period 3.
    for (const char* budget :
         {"('HR', 'Courses', '2025', 1, 100)", "('HR', 'Courses', '2025', 2, 200)",
          "('HR', 'Courses', '2025', 3, 300)", "('HR', 'Courses', '2025', 4, 400)",
          "('HR', 'Travel', '2025', 1, 50)", "('HR', 'Travel', '2025', 2, 50)",
          "('HR', 'Travel', '2025', 4, 50)", "('O''Sales', 'Courses', '2025', 1, 1000)",
          "('O''Sales', 'Courses', '2025', 2, 1000)", "('O''Sales', 'Courses', '2025', 3, 1000)",
          "('O''Sales', 'Courses', '2025', 4, 1000)", "('HR', 'Courses', '2024/25', 1, 100)",
          "('HR', 'Courses', '2099', 1, 10)", "('HR', 'Courses', '2099', 2, 10)"})
        company.exec(
            QStringLiteral("INSERT INTO [Period_TrainingBudget] ([BudgetHolder], [BudgetType], [BudgetYear], "
                           "[period], [Amount]) VALUES ") +
            QLatin1String(budget));
    // For a delegate's cost, markers 3 and 5 become the employee column and the value 1; for a
    // course's cost both are empty, so columns and values stay in step. All costs belong to course
    // 1. In period 1 of 2025, HR's courses cost 120 + 30 = 150 against a budget of 100, and in
    // period 3 O'Sales spends 1500 against 1000.
    for (const FixtureBudgetCost& c : kFixtureBudgetCosts)
        company.exec(
            QStringLiteral("INSERT INTO [%1] (%2, [DiariedCourseID], %3[Date], [Cost], [BudgetHolder], "
                           "[BudgetType]) VALUES (%4, 1, %5%6, %7, %8, %9)")
                .arg(c.place ? QStringLiteral("DelegatePlace_Cost") : QStringLiteral("DiariedCourse_Cost"),
                     c.place ? QStringLiteral("[DelegateCostID]") : QStringLiteral("[CourseCostID]"),
                     c.place ? QStringLiteral("[EmployeeID], ") : QString())
                .arg(c.id)
                .arg(c.place ? QStringLiteral("1, ") : QString(), courseDate(c.date))
                .arg(c.cost)
                .arg(ReportCompany::quoted(QString::fromUtf8(c.holder)),
                     ReportCompany::quoted(QString::fromUtf8(c.type))));
    // Must follow the course inserts, or it would match no row. The other eight courses are left
    // without a provider by this function.
    company.exec(
        QStringLiteral("UPDATE [DiariedCourse] SET [Provider] = 'Red Cross' WHERE [DiariedCourseID] = 1"));
    // Differs from the catalogue's "Lift & Co" for the same code, and carries a pipe character
    // like the action "Last day | pipe".
    company.exec(
        QStringLiteral("UPDATE [DiariedCourse] SET [Provider] = 'Lift | Co' WHERE [DiariedCourseID] = 3"));
    // Needs with and without target dates and course codes, of a leaver, of an employee
    // without a department, completed and outstanding.
    for (const char* need : {"(1, 'First aid cover', 'FIRST AID', #2025-06-30 00:00:00#, 'Outstanding')",
                             "(1, 'Excel skills', 'EXCEL', #2025-01-31 00:00:00#, 'Completed')",
                             "(1, 'Driving', NULL, NULL, 'Outstanding')",
                             "(4, 'Leaver need', 'FORK', #2025-03-01 00:00:00#, 'Outstanding')",
                             "(2, 'Quote''s need', 'O''NEIL', #2026-01-01 00:00:00#, 'Outstanding')",
                             "(6, 'Forklift', 'FORK', #2025-02-01 00:00:00#, 'Completed')",
                             "(8, 'No department need', NULL, #2025-05-05 00:00:00#, 'Outstanding')"})
        company.exec(
            QStringLiteral("INSERT INTO [Employee_TrainingNeed] ([EmployeeID], [TrainingNeed], [CourseCode], "
                           "[TargetDate], [Status]) VALUES ") +
            QLatin1String(need));
}

