// The course and vacancy reports of a company with many courses and vacancies, each against
// what a database engineer reads for the same output (one sorted statement per table, joined
// to its course or vacancy) plus the report's lines written to a file: the training cost
// detail and the course delegates of 2,000 courses, the standard training needs of 2,000
// needs naming them, and the vacancy details, the vacancy summary and the vacancy cost
// report of 1,000 vacancies with their adverts, costs, applicants, their costs and open
// actions. A demo company of 4,000 employees, on SQLite and, while
// scripts/pg-up runs, on PostgreSQL. Each figure is the best of alternated runs.

#include "BenchCompany.h"
#include "PostgresBench.h"
#include "RepCourseDelegates.h"
#include "RepStandardTrainingNeeds.h"
#include "RepTrainingCostDetail.h"
#include "SetBasedRead.h"
#include "VRRepVacancyCost.h"
#include "VRReportVacancyDetails.h"
#include "VRReportVacancySummary.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>

namespace bench_coursereports {
namespace {

// The courses, needs and vacancies are selected from the employees with an empid up to these
// counts, so neither the number of courses nor that of vacancies may exceed the number of
// employees.
const int kEmployees = BenchRun::Size(4000, 300);
const int kCourses = BenchRun::Size(2000, 100);
const int kVacancies = BenchRun::Size(1000, 50);

// The courses (from id 100001, three start dates), two places of every employee with a
// delegate cost each, two course costs of every course, a standard need naming each
// course's code; the vacancies (BV1...) with ten applicants each, an open action of every
// applicant, an advert and two costs of every vacancy. Set-based: the company is made in a
// few statements however large.
void addCoursesAndVacancies(CDatabase& db)
{
    const auto exec = [&](const QString& sql) { db.ExecuteSQL(sql); };
    db.BeginTrans();
    // Employee 1 yields course 100001 with code BC1, employee 2,000 course 102000 with code
    // BC2000. The statements below tell these courses from the demo company's own by an id above
    // 100000, so the offset and those conditions have to change together.
    exec(QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Description], [StartDate], "
                        "[EndDate], [Duration], [Internal], [Provider], [Status], [Type]) SELECT [empid] + 100000, "
                        "'BC' & [empid], 'Bench course ' & [empid], #2025-03-10#, #2025-12-31#, 1, TRUE, 'Bench "
                        "Training', 'Scheduled', 'Standard' FROM [Employee] WHERE [empid] <= %1")
             .arg(kCourses));
    // Three start days, so that the courses' order is not their keys'.
    exec(QStringLiteral("UPDATE [DiariedCourse] SET [StartDate] = #2025-01-20# WHERE [DiariedCourseID] > 100000 AND "
                        "[DiariedCourseID] MOD 3 = 1"));
    // Ids divisible by 3 keep the 2025-03-10 of the insert. So 100001 (remainder 2) starts on
    // 2024-11-05, 100002 (remainder 0) on 2025-03-10 and 100003 (remainder 1) on 2025-01-20, which
    // puts 100003 before 100002 when sorted by start.
    exec(QStringLiteral("UPDATE [DiariedCourse] SET [StartDate] = #2024-11-05# WHERE [DiariedCourseID] > 100000 AND "
                        "[DiariedCourseID] MOD 3 = 2"));
    for (int k = 0; k < 2; ++k) {
        // Spreads the employees over the courses and stays within 100001 to 100000 + kCourses.
        // With 2,000 courses employee 1 gets 100002 in the first pass and 100009 in the second.
        // The shift of 7 must not be a multiple of kCourses, or both places of an employee would
        // fall on the same course.
        const QString course = QStringLiteral("100001 + (([empid] + %1) MOD %2)").arg(k * 7).arg(kCourses);
        exec(QStringLiteral("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Status]) SELECT %1, "
                            "[empid], 'Booked' FROM [Employee]")
                 .arg(course));
        // The same course expression as for the place, so a cost belongs to a place that exists.
        // Doubling empid and adding the pass keeps the keys apart: employee 1 gets 5000002 and
        // 5000003, employee 2 gets 5000004 and 5000005. The fees are 25 and 26, dated 1 and 2
        // February.
        exec(QStringLiteral("INSERT INTO [DelegatePlace_Cost] ([DelegateCostID], [DiariedCourseID], [EmployeeID], "
                            "[CostType], [Description], [Date], [Cost]) SELECT [empid] * 2 + %1 + 5000000, %2, [empid], "
                            "'Fee', 'Delegate fee', #2025-02-0%3#, 25 + %1 FROM [Employee]")
                 .arg(k)
                 .arg(course)
                 .arg(k + 1));
        // Keys are built the same way from the course id: 100001 gets 5200002 and 5200003. The two
        // passes cost 100 and 101, dated 10 and 11 January, so every bench course has 201 of room
        // hire. The courses have to be inserted before this, as the rows are selected from them.
        exec(QStringLiteral("INSERT INTO [DiariedCourse_Cost] ([CourseCostID], [DiariedCourseID], [CostType], "
                            "[Description], [Date], [Cost]) SELECT [DiariedCourseID] * 2 + %1 + 5000000, [DiariedCourseID], "
                            "'Venue', 'Room hire', #2025-01-1%1#, 100 + %1 FROM [DiariedCourse] WHERE "
                            "[DiariedCourseID] > 100000")
                 .arg(k));
    }
    // The need takes its code from the same empid as the course does, so Bench need 1 names BC1,
    // the code of course 100001.
    exec(QStringLiteral("INSERT INTO [ValidStandardTrainingNeed] ([TrainingNeed], [CourseCode], [InUse]) SELECT "
                        "'Bench need ' & [empid], 'BC' & [empid], TRUE FROM [Employee] WHERE [empid] <= %1")
             .arg(kCourses));
    exec(QStringLiteral("INSERT INTO [Vacancy] ([VacancyRef], [Post], [Status], [CreationDate], [ClosingDate], "
                        "[Department], [Location]) SELECT 'BV' & [empid], 'Bench post ' & [empid], 'OPEN', "
                        "#2025-01-01#, #2025-12-31#, 'Bench', 'Bench' FROM [Employee] WHERE [empid] <= %1")
             .arg(kVacancies));
    // Deals the applicants out over the vacancies. The remainder runs from 0 to kVacancies - 1 and
    // the 1 added makes it a valid number: with 1,000 vacancies employee 1 applies for BV2, 999
    // for BV1000 and 1,000 for BV1.
    const QString vacancy = QStringLiteral("'BV' & (([empid] MOD %1) + 1)").arg(kVacancies);
    // The applicants, their costs and their actions are all selected from this one source with the
    // same vacancy expression. That is what makes the three tables agree on who applied for what;
    // a change to one insert alone would leave costs or actions without their applicant.
    const QString applicants = QStringLiteral("[Employee] WHERE [empid] <= %1").arg(kVacancies * 10);
    exec(QStringLiteral("INSERT INTO [Applicant] ([ApplicantID], [VacancyRef], [Post], [Surname], [Forename], "
                        "[OtherNames], [Rejected], [Source], [EthnicOrigin], [EnquiryDate]) SELECT [empid] + 500000, "
                        "%1, 'Bench post', [Surname], [Firstname], '', FALSE, 'Paper', 'Origin ' & ([empid] MOD 5), "
                        "#2025-01-15# FROM %2")
             .arg(vacancy, applicants));
    // CostID and ApplicantID are both empid + 500000, so employee 1 becomes applicant 500001 with
    // cost 500001. Each applicant has a single cost, so his own id serves as the key.
    exec(QStringLiteral("INSERT INTO [Applicant_Cost] ([CostID], [ApplicantID], [VacancyRef], [Date], [CostType], "
                        "[Description], [Cost]) SELECT [empid] + 500000, [empid] + 500000, %1, #2025-02-10#, "
                        "'Travel', 'Interview travel', 12.5 FROM %2")
             .arg(vacancy, applicants));
    // Closed is FALSE because the baseline of the vacancy details reads open actions alone; closed
    // ones would add nothing to it.
    exec(QStringLiteral("INSERT INTO [Applicant_Action] ([ID], [Action], [ApplicantID], [VacancyRef], "
                        "[CreationDate], [ActionDate], [ActionOwner], [Closed]) SELECT [empid] + 500000, 'Review "
                        "Application', [empid] + 500000, %1, #2025-02-01#, #2025-03-01#, 'ADMIN', FALSE FROM %2")
             .arg(vacancy, applicants));
    // Adverts go by empid directly, without the remainder used for applicants, so each vacancy
    // gets exactly one: BV1 has advert 500001.
    exec(QStringLiteral("INSERT INTO [Vacancy_Advert] ([AdvertID], [VacancyRef], [Provider], [Source], "
                        "[Description], [Date]) SELECT [empid] + 500000, 'BV' & [empid], 'Bench Press', 'Paper', "
                        "'Bench advert', #2025-01-05# FROM [Employee] WHERE [empid] <= %1")
             .arg(kVacancies));
    // ApplicantID 0 is given to costs of the vacancy itself. Vacancy BV1 gets the keys 500002 and
    // 500003 with 50 and 51, which the summary's baseline adds up to 101.
    for (int k = 0; k < 2; ++k)
        exec(QStringLiteral("INSERT INTO [Vacancy_Cost] ([CostID], [ApplicantID], [VacancyRef], [Date], [CostType], "
                            "[Description], [Cost]) SELECT [empid] * 2 + %1 + 500000, 0, 'BV' & [empid], "
                            "#2025-01-0%2#, 'Advert', 'Bench cost', 50 + %1 FROM [Employee] WHERE [empid] <= %3")
                 .arg(k)
                 .arg(k + 1)
                 .arg(kVacancies));
    // Everything since BeginTrans is kept at once here. A statement that throws leaves before this
    // line, so a half-made company is never committed.
    db.CommitTrans();
}

// The report file written as an export writes it, against the baseline's statements and the
// same lines, alternated; one line ending in the ratio. True when within the goal.
bool measure(const QString& engine, const char* what, CBaseView& view, CDatabase& db, const QStringList& statements,
             const QString& folder)
{
    // Larger than any real timing, so the first run always replaces it.
    double ours = 1e300;
    double bare = 1e300;
    QStringList lines;
    // The program and the baseline take turns within each run, so that a slow spell of the machine
    // tends to hit both and not one side alone. The best of each is kept, and the two may come
    // from different runs.
    for (int run = 0; run < BenchRun::Runs(3); ++run) {
        QElapsedTimer timer;
        timer.start();
        if (!view.RegenerateReportFile())
            throw std::runtime_error(std::string(what) + ": the report could not be written");
        ours = std::min(ours, double(timer.nsecsElapsed()) / 1e6);
        // Read once, after the first report exists and outside both timings. FileLines keeps the
        // line ends and WriteLines adds none, so the baseline writes the same text as the report.
        if (lines.isEmpty())
            lines = SetBasedRead::FileLines(view.GetReportFile().GetPath());
        bare = std::min(bare, SetBasedRead::Timed(db, statements, lines, folder + QStringLiteral("/bare.txt")));
    }
    // The ratio decides and not the milliseconds: 300 ms against 100 ms gives 3.00 and still
    // passes, while 31 ms against 10 ms fails.
    const double ratio = ours / bare;
    std::printf("%-10s %s (%lld lines, %d pages): the program %.0f ms, one sorted statement per table and the same "
                "lines to a file %.0f ms, ratio %.2f (goal <= 3)\n",
                qPrintable(engine), what, (long long)lines.size(), view.GetPageCount(), ours, bare, ratio);
    return ratio <= 3;
}

// The courses of the reports, as the report's criteria choose them, in their order.
const QString kCourseRows = QStringLiteral("SELECT * FROM [DiariedCourse] ORDER BY [StartDate], [DiariedCourseID]");

// Prepares the report and hands it to measure. The view has to be initialised and its criteria
// accepted before measure has it write the file; refused criteria throw, so they never end up as a
// figure.
bool costDetail(const QString& engine, CDatabase& db, const QString& folder)
{
    CRepTrainingCostDetail view;
    view.OnInitialUpdate();
    view.setWindowTitle(QStringLiteral("Training Cost Detail Report"));
    if (!view.UpdateData(true))
        throw std::runtime_error("the cost detail criteria were refused");
    // The costs are joined to their course just to be sorted by its start date and id, the order
    // of kCourseRows, so all three results could be merged in one pass. The title's UTF-8 buffer
    // is a temporary that lives until this call returns; measure may print it but must not keep
    // the pointer.
    return measure(
        engine, QString::asprintf("training cost detail, %d courses", kCourses).toUtf8().constData(), view, db,
        {kCourseRows,
         QStringLiteral("SELECT [DiariedCourse_Cost].* FROM [DiariedCourse_Cost] INNER JOIN [DiariedCourse] ON "
                        "[DiariedCourse].[DiariedCourseID] = [DiariedCourse_Cost].[DiariedCourseID] ORDER BY "
                        "[DiariedCourse].[StartDate], [DiariedCourse].[DiariedCourseID], [DiariedCourse_Cost].[Date], "
                        "[DiariedCourse_Cost].[CourseCostID]"),
         QStringLiteral("SELECT [DelegatePlace_Cost].*, [Employee].[Surname], [Employee].[Firstname] FROM "
                        "([DelegatePlace_Cost] INNER JOIN [DiariedCourse] ON [DiariedCourse].[DiariedCourseID] = "
                        "[DelegatePlace_Cost].[DiariedCourseID]) INNER JOIN [Employee] ON [Employee].[empid] = "
                        "[DelegatePlace_Cost].[EmployeeID] ORDER BY [DiariedCourse].[StartDate], "
                        "[DiariedCourse].[DiariedCourseID], [DelegatePlace_Cost].[Date], "
                        "[DelegatePlace_Cost].[EmployeeID], [DelegatePlace_Cost].[DelegateCostID]")},
        folder);
}

// Goes through the same steps as costDetail, with the places of the courses in place of the costs.
bool courseDelegates(const QString& engine, CDatabase& db, const QString& folder)
{
    CRepCourseDelegates view;
    view.OnInitialUpdate();
    view.setWindowTitle(QStringLiteral("Course Delegates Report"));
    if (!view.UpdateData(true))
        throw std::runtime_error("the course delegates criteria were refused");
    // The LEFT JOIN keeps a place whose employee is not found, with empty names, where the INNER
    // JOIN on the course drops a place without one. Places come in the order of kCourseRows, then
    // by employee.
    return measure(
        engine, QString::asprintf("course delegates, %d courses", kCourses).toUtf8().constData(), view, db,
        {kCourseRows,
         QStringLiteral("SELECT [DelegatePlace].[DiariedCourseID], [DelegatePlace].[EmployeeID], "
                        "[DelegatePlace].[Status], [Employee].[Surname], [Employee].[Firstname] FROM ([DelegatePlace] "
                        "INNER JOIN [DiariedCourse] ON [DiariedCourse].[DiariedCourseID] = "
                        "[DelegatePlace].[DiariedCourseID]) LEFT JOIN [Employee] ON [Employee].[empid] = "
                        "[DelegatePlace].[EmployeeID] ORDER BY [DiariedCourse].[StartDate], "
                        "[DiariedCourse].[DiariedCourseID], [DelegatePlace].[EmployeeID]")},
        folder);
}

// The needs report has no course order to follow, so its baseline starts from the needs and does
// not use kCourseRows.
bool standardNeeds(const QString& engine, CDatabase& db, const QString& folder)
{
    CRepStandardTrainingNeeds view;
    view.OnInitialUpdate();
    view.setWindowTitle(QStringLiteral("Standard Training Needs Report"));
    if (!view.UpdateData(true))
        throw std::runtime_error("the standard needs criteria were refused");
    // Nothing is joined here: a need names its course by code, and both course tables are read in
    // code order so that a code can be looked up in either. The id as second key fixes the order
    // of diaried courses that share a code.
    return measure(engine, QString::asprintf("standard training needs, %d needs", kCourses).toUtf8().constData(),
                   view, db,
                   {QStringLiteral("SELECT * FROM [ValidStandardTrainingNeed] WHERE [InUse] = TRUE ORDER BY "
                                   "[TrainingNeed]"),
                    QStringLiteral("SELECT [CourseCode], [Description] FROM [ValidStandardCourse] ORDER BY "
                                   "[CourseCode]"),
                    QStringLiteral("SELECT [CourseCode], [Description], [DiariedCourseID] FROM [DiariedCourse] ORDER "
                                   "BY [CourseCode], [DiariedCourseID]")},
                   folder);
}

// Reads the most tables of the six reports: the vacancy and five kinds of rows that hang on it.
bool vacancyDetails(const QString& engine, CDatabase& db, const QString& folder)
{
    CVRReportVacancyDetails view;
    view.OnInitialUpdate();
    view.setWindowTitle(QStringLiteral("Recruitment Vacancy Details Report"));
    if (!view.UpdateData(true))
        throw std::runtime_error("the vacancy details criteria were refused");
    // Every statement sorts by VacancyRef first, so the rows of one vacancy lie together in each
    // result. The reference is text, so BV10 comes before BV2; a merge has to compare it as text
    // too. The trailing ids settle ties between rows with equal dates and descriptions.
    return measure(
        engine, QString::asprintf("vacancy details, %d vacancies", kVacancies).toUtf8().constData(), view, db,
        {QStringLiteral("SELECT * FROM [Vacancy] ORDER BY [VacancyRef]"),
         QStringLiteral("SELECT * FROM [Vacancy_Advert] ORDER BY [VacancyRef], [Date], [Description], [AdvertID]"),
         QStringLiteral("SELECT * FROM [Vacancy_Cost] ORDER BY [VacancyRef], [Date], [CostType], [Description], "
                        "[CostID]"),
         QStringLiteral("SELECT [ApplicantID], [VacancyRef], [Forename], [Surname], [OtherNames], [Rejected], "
                        "[RejectionReason] FROM [Applicant] ORDER BY [VacancyRef], [ApplicantID]"),
         QStringLiteral("SELECT [Applicant_Action].*, [Applicant].[Forename], [Applicant].[Surname], "
                        "[Applicant].[OtherNames] FROM [Applicant_Action] INNER JOIN [Applicant] ON "
                        "[Applicant].[ApplicantID] = [Applicant_Action].[ApplicantID] WHERE [Applicant_Action].[Closed] "
                        "= FALSE ORDER BY [Applicant_Action].[VacancyRef], [Applicant_Action].[ApplicantID], "
                        "[Applicant_Action].[ActionDate], [Applicant_Action].[ID]"),
         QStringLiteral("SELECT [VacancyRef], [Description], [ClassType], [Location] FROM [VacancyOLEDocument] ORDER "
                        "BY [VacancyRef], [Description]")},
        folder);
}

bool vacancySummary(const QString& engine, CDatabase& db, const QString& folder)
{
    CVRReportVacancySummary view;
    view.OnInitialUpdate();
    view.setWindowTitle(QStringLiteral("Recruitment Vacancy Summary Report"));
    // The box is ticked and its click handler called before UpdateData, so that the criteria are
    // taken with the applicants included. Without these two lines the report would not match the
    // baseline's last statement, which reads every applicant.
    view.CheckDlgButton(CVRReportVacancySummary::IDC_APPLICANT_SUMMARY, 1);
    view.OnApplicantSummaryClicked();
    if (!view.UpdateData(true))
        throw std::runtime_error("the vacancy summary criteria were refused");
    // The sums and counts are left to the database, so the baseline reads one row per group and
    // not each cost. The last statement totals the costs per applicant before joining, which keeps
    // one row per applicant; one without costs stays in with a null total.
    return measure(
        engine,
        QString::asprintf("vacancy summary with equal opportunities and applicants, %d vacancies", kVacancies)
            .toUtf8()
            .constData(),
        view, db,
        {QStringLiteral("SELECT * FROM [Vacancy] ORDER BY [VacancyRef]"),
         QStringLiteral("SELECT [VacancyRef], SUM([Cost]) FROM [Vacancy_Cost] GROUP BY [VacancyRef] ORDER BY "
                        "[VacancyRef]"),
         QStringLiteral("SELECT [VacancyRef], SUM([Cost]) FROM [Applicant_Cost] GROUP BY [VacancyRef] ORDER BY "
                        "[VacancyRef]"),
         QStringLiteral("SELECT [VacancyRef], [Source], [Sex], [Disabled], [EthnicOrigin], COUNT(*) FROM [Applicant] "
                        "GROUP BY [VacancyRef], [Source], [Sex], [Disabled], [EthnicOrigin] ORDER BY [VacancyRef], "
                        "[Source], [EthnicOrigin]"),
         QStringLiteral("SELECT [Applicant].[VacancyRef], [Applicant].[ApplicantID], [Applicant].[Forename], "
                        "[Applicant].[Surname], [Applicant].[EnquiryDate], [c].[Total] FROM [Applicant] LEFT JOIN "
                        "(SELECT [ApplicantID], SUM([Cost]) AS [Total] FROM [Applicant_Cost] GROUP BY [ApplicantID]) AS "
                        "[c] ON [c].[ApplicantID] = [Applicant].[ApplicantID] ORDER BY [Applicant].[VacancyRef], "
                        "[Applicant].[ApplicantID]")},
        folder);
}

// Measures the costs of both kinds, the applicants' and the vacancies' own, which lie in separate
// tables and so need a statement each.
bool vacancyCost(const QString& engine, CDatabase& db, const QString& folder)
{
    CVRRepVacancyCost view;
    view.OnInitialUpdate();
    view.setWindowTitle(QStringLiteral("Vacancy Cost Report"));
    if (!view.UpdateData(true))
        throw std::runtime_error("the vacancy cost criteria were refused");
    // The LEFT JOIN matters for a cost whose applicant is not found: it still counts towards the
    // vacancy, just without a name. Both cost statements start with the reference and the date, as
    // the report's vacancies are sorted by reference.
    return measure(
        engine, QString::asprintf("vacancy cost, %d vacancies", kVacancies).toUtf8().constData(), view, db,
        {QStringLiteral("SELECT [VacancyRef], [Post], [Status] FROM [Vacancy] ORDER BY [VacancyRef]"),
         QStringLiteral("SELECT [Applicant_Cost].*, [Applicant].[Surname], [Applicant].[Forename], "
                        "[Applicant].[OtherNames] FROM [Applicant_Cost] LEFT JOIN [Applicant] ON "
                        "[Applicant].[ApplicantID] = [Applicant_Cost].[ApplicantID] ORDER BY [Applicant_Cost].[VacancyRef], "
                        "[Applicant_Cost].[Date], [Applicant_Cost].[ApplicantID], [Applicant_Cost].[CostType], "
                        "[Applicant_Cost].[Cost], [Applicant_Cost].[CostID]"),
         QStringLiteral("SELECT * FROM [Vacancy_Cost] ORDER BY [VacancyRef], [Date], [CostType], [Cost], [CostID]")},
        folder);
}

// BENCH_ONLY names one of "costdetail", "delegates", "needs", "vacancydetails",
// "vacancysummary", "vacancycost" to measure that alone.
bool wanted(const char* name)
{
    // An unset variable and an empty one both mean all reports. The name is compared whole and
    // with its case, so a part of a name or a list of names does not match.
    const QString only = qEnvironmentVariable("BENCH_ONLY");
    return only.isEmpty() || only == QLatin1String(name);
}

// Makes the company on one engine, starts the program on it and measures the wanted reports. The
// company has to exist before the application is pointed at it. The application is local, so it is
// gone before run turns to the next engine.
bool runOn(const QString& engine, const QString& connect)
{
    ProgramBench::CreateDemoCompany(connect, kEmployees);
    CKybApp app;
    app.SetDataSourceName(connect);
    ProgramBench::RunAsAdministrator(app);
    app.SetPendingNumber(0);
    // The bench rows and the baseline's statements go through the application's own connection, so
    // both sides are measured on the same database and settings.
    CDatabase& db = *app.GetDatabase(false);
    addCoursesAndVacancies(db);
    // Holds the baseline's bare.txt, which each measurement overwrites; the folder is deleted when
    // this function ends.
    const QTemporaryDir folder;
    bool within = true;
    // The measurement stands to the left of && on purpose: the other way round, one report over
    // its goal would keep all later ones from being run and printed.
    if (wanted("costdetail"))
        within = costDetail(engine, db, folder.path()) && within;
    if (wanted("delegates"))
        within = courseDelegates(engine, db, folder.path()) && within;
    if (wanted("needs"))
        within = standardNeeds(engine, db, folder.path()) && within;
    if (wanted("vacancydetails"))
        within = vacancyDetails(engine, db, folder.path()) && within;
    if (wanted("vacancysummary"))
        within = vacancySummary(engine, db, folder.path()) && within;
    if (wanted("vacancycost"))
        within = vacancyCost(engine, db, folder.path()) && within;
    return within;
}

} // namespace

// Runs everything on SQLite first, in a file inside the temporary folder, then on PostgreSQL when
// its cluster is up. The exit code covers both engines.
int run(int argc, char** argv)
{
    return ProgramBench::Main(argc, argv, "bench_coursereports", [](const QTemporaryDir& dir) {
        bool within = runOn(QStringLiteral("SQLite"),
                            DataSource::connectString(DataSource::sqliteOptions(dir.filePath(QStringLiteral("bench.sqlite")))));
        // Without a port in the environment this returns without calling the lambda, and the
        // result is that of SQLite alone.
        PostgresBench::Run(QStringLiteral("bench_coursereports"), [&](const QString& connect) {
            // runOn comes first here too, so PostgreSQL is measured even when SQLite missed a
            // goal.
            within = runOn(QStringLiteral("PostgreSQL"), connect) && within;
        });
        return BenchRun::Exit(within);
    });
}

} // namespace bench_coursereports
