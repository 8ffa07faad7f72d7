// Another user at work while each batch job runs over a large company, on PostgreSQL (while
// scripts/pg-up runs): the global salary change and the grade change of 20,000 employees
// (50,000 with --large), the holiday-year close of all of them, and the holiday allocation and
// the reports-to change of the 1,000 a wizard takes at most, and a payroll import updating
// every employee. Each job runs on a connection of
// its own while the other user saves, one after another, an employee the job has chosen and is
// about to reach, each through the program's own save of an employee's rows (his hold, then
// his row written, in one transaction). A line a job: the longest any of those saves waited,
// the best of two runs.

#include "BenchCompany.h"
#include "EmployeeHold.h"
#include "ExecuteStatement.h"
#include "HolYearCloseRun.h"
#include "HolidayAllocationRun.h"
#include "OdbcStatement.h"
#include "PayCompany.h"
#include "PayrollFile.h"
#include "PayrollImportRun.h"
#include "PostgresBench.h"
#include "ReportsToRun.h"
#include "UserAccess.h"

#include <QVariant>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace bench_globalpaywait {
namespace {

// --job and a part of a job's name: only the jobs so named run.
QString onlyJobs(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--job") == 0)
            return QString::fromLocal8Bit(argv[i + 1]);
    return {};
}

int employeesFor(int argc, char** argv)
{
    bool large = false;
    for (int i = 1; i < argc; ++i)
        large = large || std::strcmp(argv[i], "--large") == 0;
    return BenchRun::Size(large ? 50000 : 20000, 300);
}

struct Waits
{
    double longest = 0;
    int saves = 0;
    int refused = 0;
    double job = 0;
};

// A batch job: what its line names it, the run (on the connection given, telling how many of
// its employees it has reached), the employee it is about to reach when it has reached so
// many, and the company put back as it was before it.
struct BatchJob
{
    const char* what;
    std::function<bool(CDatabase& db, const std::function<void(int)>& reached, QString& error)> run;
    std::function<long(int reached)> ahead;
    std::function<void(CDatabase& db)> restore;
};

// One run of the job on its own connection, the other user's saves on the program's
// connection until it ends.
Waits jobWhileSaving(const QString& connect, const BatchJob& job)
{
    std::atomic<int> reached{0};
    std::atomic<bool> ended{false};
    bool done = false;
    QString error;
    double jobMs = 0;
    std::thread running([&] {
        CDatabase db;
        db.OpenEx(connect);
        QElapsedTimer timer;
        timer.start();
        done = job.run(db, [&](int count) { reached = count; }, error);
        jobMs = double(timer.nsecsElapsed()) / 1e6;
        ended = true;
    });
    Waits waits;
    while (!ended) {
        // An employee just ahead of the job, which it is about to hold or holds already.
        const long empid = job.ahead(reached.load());
        QElapsedTimer timer;
        timer.start();
        const bool saved = SaveEmployeeRows(empid, [empid] {
            return ExecuteStatement(
                QStringLiteral("UPDATE [Employee] SET [Firstname] = 'First' WHERE [Employee].[empid] = %1").arg(empid));
        });
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        // A save refused as busy waited the whole lock time-out: counted, and the goal missed.
        if (!saved)
            ++waits.refused;
        waits.longest = std::max(waits.longest, ms);
        ++waits.saves;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    running.join();
    if (!done)
        throw std::runtime_error(std::string(job.what) + " failed: " + error.toStdString());
    waits.job = jobMs;
    return waits;
}

// Every employee on the holiday profile Plan with 25 days, an open 2024 and the company years
// 2024 and 2025, and in the payroll under the number P and his id; the grade G1 paying 20,000.
void fillHolidaysAndGrade(CDatabase& db)
{
    PayCompany::Exec(db, QStringLiteral("INSERT INTO [vHolYearProfiles] ([keyfield]) VALUES ('Plan')"));
    for (int year : {2024, 2025})
        PayCompany::Exec(db, QStringLiteral("INSERT INTO [v-holyear] ([Profile], [YearNo], [StartDate], [EndDate]) "
                                            "VALUES ('Plan', '%1', #%1-01-01#, #%1-12-31#)")
                                 .arg(year));
    PayCompany::Exec(db, QStringLiteral("UPDATE [Employee] SET [HolProfile] = 'Plan', [holdays] = 25"));
    PayCompany::Exec(db, QStringLiteral("INSERT INTO [e-holyear] ([empid], [YearNo], [Entitlement], [PrevYear], "
                                        "[Profile], [Open]) SELECT [empid], '2024', 25, 0, 'Plan', TRUE FROM [Employee]"));
    PayCompany::Exec(db, QStringLiteral("UPDATE [Employee] SET [IncludeInPayroll] = TRUE, [PayrollID] = 'P' || "
                                        "CAST([empid] AS VARCHAR(10))"));
    PayCompany::Exec(db, QStringLiteral("INSERT INTO [v-salarygrade] ([GradeCode], [SalaryAmount], [PayPeriod], "
                                        "[InUse]) VALUES ('G1', 20000, 'Annual', TRUE)"));
}

// The 1,000 employees a wizard takes at most, spread over the company.
QList<qint32> chosen(int employees)
{
    QList<qint32> ids;
    const int step = std::max(1, employees / 1000);
    for (int id = step; id <= employees && ids.size() < 1000; id += step)
        ids << id;
    return ids;
}

std::vector<BatchJob> jobs(int employees)
{
    const auto ahead = [employees](int reached) { return long(std::min(employees, reached + 20)); };
    const QList<qint32> few = chosen(employees);
    const auto aheadOfFew = [few](int reached) { return long(few.at(std::min(int(few.size()) - 1, reached + 20))); };
    std::vector<BatchJob> all;
    all.push_back({"global salary change",
                   [](CDatabase& db, const std::function<void(int)>& reached, QString& error) {
                       CPayChangeRun run(PayCompany::Criteria());
                       const bool ok = run.Update(db, [&](int done, int) { reached(done); });
                       error = run.Error();
                       return ok;
                   },
                   ahead, [](CDatabase& db) { PayCompany::Restore(db); }});
    all.push_back({"global grade change",
                   [](CDatabase& db, const std::function<void(int)>& reached, QString& error) {
                       PayChangeCriteria c = PayCompany::Criteria();
                       c.grade = true;
                       c.gradeCode = QStringLiteral("G1");
                       c.kind = PayChangeCriteria::Apply;
                       CPayChangeRun run(c);
                       const bool ok = run.Update(db, [&](int done, int) { reached(done); });
                       error = run.Error();
                       return ok;
                   },
                   ahead,
                   [](CDatabase& db) {
                       PayCompany::Restore(db);
                       PayCompany::Exec(db, QStringLiteral("UPDATE [e-payhist] SET [GradeCode] = NULL"));
                   }});
    all.push_back({"holiday-year close",
                   [](CDatabase& db, const std::function<void(int)>& reached, QString& error) {
                       HolYearCloseCriteria c;
                       c.profile = QStringLiteral("Plan");
                       c.year = QStringLiteral("2024");
                       c.start = QStringLiteral("2024-01-01");
                       c.end = QStringLiteral("2024-12-31");
                       CHolYearCloseRun run(c);
                       const bool ok = run.Close(db, [&](int done, int) { reached(done); });
                       error = run.Error();
                       return ok;
                   },
                   ahead,
                   [](CDatabase& db) {
                       PayCompany::Exec(db, QStringLiteral("UPDATE [e-holyear] SET [Open] = TRUE WHERE [YearNo] = '2024'"));
                       PayCompany::Exec(db, QStringLiteral("DELETE FROM [e-holyear] WHERE [YearNo] = '2025'"));
                   }});
    all.push_back({"holiday allocation of the 1,000 a wizard takes",
                   [few](CDatabase& db, const std::function<void(int)>& reached, QString& error) {
                       HolidayAllocation holiday;
                       holiday.start = QStringLiteral("2024-06-03 00:00:00");
                       holiday.end = QStringLiteral("2024-06-04 00:00:00");
                       holiday.days = 2;
                       CHolidayAllocationRun run(holiday, few, UserAccessFilter(), false);
                       const bool ok = run.Run(db, [&](int done, int) { reached(done); });
                       error = run.Error();
                       return ok && !run.Updated().empty();
                   },
                   aheadOfFew,
                   [](CDatabase& db) { PayCompany::Exec(db, QStringLiteral("DELETE FROM [e-hols]")); }});
    all.push_back({"reports-to change of the 1,000 a wizard takes",
                   [few, employees](CDatabase& db, const std::function<void(int)>& reached, QString& error) {
                       // The manager is one of the company the wizard does not choose.
                       CReportsToRun run(employees, QStringLiteral("Surname%1").arg(employees), few,
                                         UserAccessFilter(), false);
                       const bool ok = run.Run(db, [&](int done, int) { reached(done); });
                       error = run.Error();
                       return ok;
                   },
                   aheadOfFew,
                   [](CDatabase& db) { PayCompany::Exec(db, QStringLiteral("UPDATE [Employee] SET [ReportsTo] = NULL")); }});
    all.push_back({"payroll import",
                   [employees](CDatabase& db, const std::function<void(int)>& reached, QString& error) {
                       CPayrollImportRun run{QString()};
                       const QByteArray file = PayrollUpdateFile(employees, [](int id, QStringList& fields) {
                           fields[57] = QStringLiteral("01/01/2023");
                           fields[59] = QString::number(20000 + id % 100);
                           fields[60] = QStringLiteral("Annual");
                           fields[62] = QStringLiteral("01/01/2020");
                       });
                       const bool ok = run.ImportData(db, file,
                                                      [&](int percent) { reached(percent * employees / 100); });
                       error = run.Error();
                       return ok && run.Updated() == employees;
                   },
                   ahead, [](CDatabase&) {}});
    return all;
}

bool runOn(const QString& connect, int employees, const QString& only)
{
    {
        CDatabase db;
        db.OpenEx(connect);
        ProgramBench::CreateSchema(db);
        PayCompany::Fill(db, employees, false);
        fillHolidaysAndGrade(db);
    }
    CKybApp app;
    app.SetDataSourceName(connect);
    ProgramBench::RunAsAdministrator(app);
    CDatabase& db = *app.GetDatabase(false);
    bool within = true;
    for (const BatchJob& job : jobs(employees)) {
        if (!QString::fromLatin1(job.what).contains(only))
            continue;
        // The grade change's employees are on the grade while it runs.
        if (job.what == std::string("global grade change"))
            PayCompany::Exec(db, QStringLiteral("UPDATE [e-payhist] SET [GradeCode] = 'G1'"));
        Waits best;
        best.longest = 1e300;
        for (int run = 0; run < BenchRun::Runs(2); ++run) {
            const Waits waits = jobWhileSaving(connect, job);
            job.restore(db);
            if (run + 1 < BenchRun::Runs(2) && job.what == std::string("global grade change"))
                PayCompany::Exec(db, QStringLiteral("UPDATE [e-payhist] SET [GradeCode] = 'G1'"));
            if (waits.longest < best.longest)
                best = waits;
        }
        std::printf("PostgreSQL %s, %d employees (%.0f ms), while another user saves the employees it is about to "
                    "reach (%d saves, %d refused as busy): the longest save waited %.0f ms (goal <= 500 ms)\n",
                    job.what, employees, best.job, best.saves, best.refused, best.longest);
        std::fflush(stdout);
        within = within && best.longest <= 500 && best.refused == 0;
    }
    return within;
}

} // namespace

int run(int argc, char** argv)
{
    const int employees = employeesFor(argc, argv);
    const QString only = onlyJobs(argc, argv);
    return ProgramBench::Main(argc, argv, "bench_globalpaywait", [&](const QTemporaryDir&) {
        bool within = true;
        PostgresBench::Run(QStringLiteral("bench_globalpaywait"),
                           [&](const QString& connect) { within = runOn(connect, employees, only); });
        return BenchRun::Exit(within);
    });
}

} // namespace bench_globalpaywait
