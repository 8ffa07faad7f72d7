// The picker's Employee Tree filled on a demo company of 20,000 employees (50,000 too with
// --large), on each engine, against one statement reading the same rows; and the longest
// wait of a queued event in the window while the tree fills.

#include "CompanySizes.h"
#include "EmpSelect.h"
#include "EmpSelectSheet.h"
#include "OdbcStatement.h"

#include <QElapsedTimer>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace bench_emptree {
namespace {

const int kRuns = BenchRun::Runs(3);

// The rows the tree shows, read by one statement in the order its first branch shows them.
double readRows(const QString& connect, int employees)
{
    QElapsedTimer timer;
    timer.start();
    CDatabase db;
    db.OpenEx(connect);
    OdbcStatement st(db);
    st.execDirect(db.rewrite(QStringLiteral("SELECT [empid], [Surname], [Firstname], [Middle Names], [left] "
                                            "FROM [Employee] ORDER BY [Surname], [Firstname], [Middle Names]")));
    int rows = 0;
    qsizetype characters = 0;
    while (st.fetch()) {
        for (SQLUSMALLINT column = 1; column <= 5; ++column)
            characters += st.getText(column).size();
        ++rows;
    }
    if (rows != employees || characters == 0)
        throw std::runtime_error("the employees could not be read");
    return double(timer.nsecsElapsed()) / 1e6;
}

ProgramBench::WindowWait fillTree(int employees)
{
    CEmpSelectSheet picker(QStringLiteral("Employee Lookup"));
    picker.Create();
    QCoreApplication::processEvents();
    const ProgramBench::WindowWait fill = ProgramBench::TimedOnWindow(
        [&] { picker.SetActivePage(&picker.m_treePage); }, [&] { return !picker.m_treePage.IsFilling(); });
    const QAbstractItemModel* tree = picker.m_treePage.GetTree()->model();
    if (tree->rowCount(tree->index(2, 0)) != employees)
        throw std::runtime_error("the tree does not list every employee");
    return fill;
}

bool measure(const QString& engine, const QString& connect, int employees)
{
    CKybApp app;
    app.SetDataSourceName(connect);
    ProgramBench::RunAsAdministrator(app);
    double rows = 1e300;
    double filled = 1e300;
    double longestWait = 0;
    for (int run = 0; run < kRuns; ++run) {
        rows = std::min(rows, readRows(connect, employees));
        const ProgramBench::WindowWait fill = fillTree(employees);
        filled = std::min(filled, fill.ms);
        longestWait = std::max(longestWait, fill.longestWait);
    }
    std::printf(
        "%-10s employee tree of %d employees: one statement %7.1f ms, tree filled %7.1f ms, longest wait "
        "of the window %6.1f ms (goal <= 200 ms), ratio %.2f (goal <= 3)\n",
        qPrintable(engine), employees, rows, filled, longestWait, filled / rows);
    return filled / rows <= 3 && longestWait <= 200;
}

} // namespace

int run(int argc, char** argv)
{
    return CompanySizes::Main(argc, argv, "bench_emptree", measure);
}

} // namespace bench_emptree
