// Opening an employee's record window with every page the program builds, until it has
// painted, on a demo company of 10,000 employees, against reading the same two rows of the
// employee with bare recordsets. Each figure is the best of several runs on different
// employees; the ratio is to the bare read.

#include "Database.h"
#include "EmpDoc.h"
#include "EmpRecordWindows.h"
#include "EmpSet.h"
#include "EmpSet2.h"
#include "EmpView.h"
#include "MDIChildWnd.h"
#include "ProgramBench.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace bench_empwindow {
namespace {

const int kEmployees = BenchRun::Size(10000, 200);
const int kRuns = BenchRun::Runs(7);

double openWindow(long empid)
{
    QElapsedTimer timer;
    timer.start();
    OpenEmployeeRecord(empid, -1);
    CEmpDoc* doc = FindOpenEmployeeDoc(empid);
    if (!doc || !doc->GetEmpView() || doc->GetEmpView()->BuiltPages().empty())
        throw std::runtime_error("the employee window did not open with its pages");
    doc->GetEmpView()->GetParentFrame()->repaint();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    doc->GetEmpView()->GetParentFrame()->DestroyWindow();
    QCoreApplication::processEvents();
    return ms;
}

double readRows(long empid)
{
    QElapsedTimer timer;
    timer.start();
    CEmpSet employee;
    CEmpSet2 employee2;
    if (!OpenSet(QStringLiteral("[Employee] WHERE [Employee].[empid] = %1").arg(empid), &employee) ||
        !OpenSet(QStringLiteral("[Employee2] WHERE [Employee2].[empid] = %1").arg(empid), &employee2) ||
        employee.IsEOF() || employee2.IsEOF())
        throw std::runtime_error("the employee's rows could not be read");
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int run(int argc, char** argv)
{
    return ProgramBench::Main(argc, argv, "benchmark failed", [&](const QTemporaryDir& dir) {
        const QString connect = ProgramBench::DemoCompany(dir, kEmployees);
        CKybApp app;
        CMainFrame frame(app);
        ProgramBench::StartProgram(app, frame, connect);
        openWindow(1); // the first window pays for fonts and styles once
        double window = 1e300;
        double rows = 1e300;
        for (int run = 0; run < kRuns; ++run) {
            const long empid = 1 + (999 + run * 1234) % kEmployees;
            rows = std::min(rows, readRows(empid));
            window = std::min(window, openWindow(empid));
        }
        std::printf("empwindow  open an employee's record window, %d employees: bare read of the two rows "
                    "%6.2f ms, window on screen %6.1f ms (goal < 100 ms), ratio %.1f (goal <= 40)\n",
                    kEmployees, rows, window, window / rows);
        return BenchRun::Exit(window < 100 && window / rows <= 40);
    });
}

} // namespace bench_empwindow
