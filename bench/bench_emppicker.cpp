// Filling the employee picker's tree in the background on a demo company of 10,000
// employees, against a bare read of the same rows with a recordset. While the tree fills,
// the window is asked over and over to answer a queued event; the longest wait is reported.

#include "Database.h"
#include "EmpNameSet.h"
#include "EmpSelect.h"
#include "EmpSelectSheet.h"
#include "ProgramBench.h"

#include <QElapsedTimer>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace bench_emppicker {
namespace {

const int kEmployees = BenchRun::Size(10000, 200);
const int kRuns = BenchRun::Runs(3);

double readRows(CKybApp& app)
{
    QElapsedTimer timer;
    timer.start();
    CDatabase db;
    app.OpenPrivateConnection(db);
    CEmpNameSet set(&db);
    set.Open(CRecordset::forwardOnly, QString(), CRecordset::readOnly);
    int rows = 0;
    for (; !set.IsEOF(); set.MoveNext())
        ++rows;
    if (rows != kEmployees)
        throw std::runtime_error("the employees could not be read");
    return double(timer.nsecsElapsed()) / 1e6;
}

ProgramBench::WindowWait fillTree()
{
    CEmpSelectSheet picker(QStringLiteral("Employee Lookup"));
    picker.Create();
    QCoreApplication::processEvents();
    const ProgramBench::WindowWait fill = ProgramBench::TimedOnWindow(
        [&] { picker.SetActivePage(&picker.m_treePage); }, [&] { return !picker.m_treePage.IsFilling(); });
    const QAbstractItemModel* tree = picker.m_treePage.GetTree()->model();
    if (tree->rowCount(tree->index(2, 0)) != kEmployees)
        throw std::runtime_error("the tree does not list every employee");
    return fill;
}

} // namespace

int run(int argc, char** argv)
{
    return ProgramBench::Main(argc, argv, "benchmark failed", [&](const QTemporaryDir& dir) {
        const QString connect = ProgramBench::DemoCompany(dir, kEmployees);
        CKybApp app;
        CMainFrame frame(app);
        ProgramBench::StartProgram(app, frame, connect);
        double rows = 1e300;
        double filled = 1e300;
        double longestWait = 0;
        for (int run = 0; run < kRuns; ++run) {
            rows = std::min(rows, readRows(app));
            const ProgramBench::WindowWait fill = fillTree();
            filled = std::min(filled, fill.ms);
            longestWait = std::max(longestWait, fill.longestWait);
        }
        std::printf("emppicker  fill the employee tree, %d employees: bare read %6.1f ms, tree filled %6.1f ms "
                    "(goal < 1000 ms), longest wait of the window %5.1f ms (goal <= 50 ms), ratio %.1f (goal <= 10)\n",
                    kEmployees, rows, filled, longestWait, filled / rows);
        return BenchRun::Exit(filled < 1000 && longestWait <= 50 && filled / rows <= 10);
    });
}

} // namespace bench_emppicker
