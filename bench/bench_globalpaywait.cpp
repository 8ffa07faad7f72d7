// Another user at work while a global salary change runs over a large company, on
// PostgreSQL (while scripts/pg-up runs): the change of 20,000 employees (50,000 with
// --large) runs on a connection of its own while the other user saves, one after another,
// an employee the change has chosen and is about to reach, each through the program's own
// save of an employee's rows (his hold, then his row written, in one transaction). The
// figure is the longest any of those saves waited, the best of two changes.

#include "BenchCompany.h"
#include "EmployeeHold.h"
#include "ExecuteStatement.h"
#include "OdbcStatement.h"
#include "PayCompany.h"
#include "PostgresBench.h"
#include "UserAccess.h"

#include <QVariant>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

namespace bench_globalpaywait {
namespace {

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
    double change = 0;
};

// One change on its own connection, the other user's saves on the program's connection
// until it ends.
Waits changeWhileSaving(const QString& connect, int employees)
{
    std::atomic<int> reached{0};
    std::atomic<bool> ended{false};
    bool changed = false;
    QString error;
    double changeMs = 0;
    std::thread changing([&] {
        CDatabase db;
        db.OpenEx(connect);
        CPayChangeRun run(PayCompany::Criteria());
        QElapsedTimer timer;
        timer.start();
        changed = run.Update(db, [&](int done, int) { reached = done; });
        changeMs = double(timer.nsecsElapsed()) / 1e6;
        error = run.Error();
        ended = true;
    });
    Waits waits;
    while (!ended) {
        // An employee just ahead of the change, which it is about to hold or holds already.
        const long empid = std::min(employees, reached.load() + 20);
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
    changing.join();
    if (!changed)
        throw std::runtime_error("the change failed: " + error.toStdString());
    waits.change = changeMs;
    return waits;
}

bool runOn(const QString& connect, int employees)
{
    {
        CDatabase db;
        db.OpenEx(connect);
        ProgramBench::CreateSchema(db);
        PayCompany::Fill(db, employees, false);
    }
    CKybApp app;
    app.SetDataSourceName(connect);
    ProgramBench::RunAsAdministrator(app);
    CDatabase& db = *app.GetDatabase(false);
    Waits best;
    best.longest = 1e300;
    for (int run = 0; run < BenchRun::Runs(2); ++run) {
        const Waits waits = changeWhileSaving(connect, employees);
        PayCompany::Restore(db);
        if (waits.longest < best.longest)
            best = waits;
    }
    std::printf("PostgreSQL global salary change of %d employees (%.0f ms) while another user saves the employees "
                "it is about to reach (%d saves, %d refused as busy): the longest save waited %.0f ms (goal <= 500 ms)\n",
                employees, best.change, best.saves, best.refused, best.longest);
    return best.longest <= 500 && best.refused == 0;
}

} // namespace

int run(int argc, char** argv)
{
    const int employees = employeesFor(argc, argv);
    return ProgramBench::Main(argc, argv, "bench_globalpaywait", [&](const QTemporaryDir&) {
        bool within = true;
        PostgresBench::Run(QStringLiteral("bench_globalpaywait"),
                           [&](const QString& connect) { within = runOn(connect, employees); });
        return BenchRun::Exit(within);
    });
}

} // namespace bench_globalpaywait
