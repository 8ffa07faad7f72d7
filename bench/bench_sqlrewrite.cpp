// Rewriting a long statement of the system's SQL for PostgreSQL (a 2,048-character report
// condition with dates, an alternation and a concatenation), against copying its text
// character by character as the rewriter's scan must at least. Each figure is the best of
// several runs of 200 rewrites; the goal is a millisecond a statement.

#include "BenchRun.h"
#include "SqlRewriter.h"

#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <cstdio>

namespace bench_sqlrewrite {
namespace {

const int kStatements = BenchRun::Size(200, 10);
const int kRuns = BenchRun::Runs(5);
constexpr double kGoalMicroseconds = 1000;

QString statement()
{
    QString sql = QStringLiteral("SELECT [e-jobs].[EmpID], [e-jobs].[DateFrom], [e-jobs].[DateTo], [e-jobs].[Position], "
                                 "[Employee].[DOB], [Employee].[Surname] & ', ' & [Employee].[FirstName] AS [Name] "
                                 "FROM [e-jobs], [Employee] WHERE [Employee].[EmpID] = [e-jobs].[EmpID] ");
    while (sql.size() < 2048)
        sql += QStringLiteral("AND ([e-jobs].[datefrom] <= #2025-03-31# AND ([e-jobs].[DateTo] >= #2025-03-31# OR "
                              "[e-jobs].[DateTo] = #1899-12-30# OR [e-jobs].[DateTo] IS NULL)) ");
    return sql;
}

// Microseconds a statement.
template <class Work> double timed(Work work)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kStatements; ++i)
        work();
    return double(timer.nsecsElapsed()) / 1e3 / kStatements;
}

} // namespace

int run(int, char**)
{
    const QString sql = statement();
    SqlRewriter rewriter(SqlEngine::PostgreSQL);
    rewriter.setIdentifiers({QStringLiteral("e-jobs"), QStringLiteral("Employee"), QStringLiteral("EmpID"),
                             QStringLiteral("DateFrom"), QStringLiteral("DateTo"), QStringLiteral("Position"),
                             QStringLiteral("DOB"), QStringLiteral("Surname"), QStringLiteral("FirstName")});
    double copied = 1e300;
    double rewritten = 1e300;
    qsizetype copiedSize = 0;
    qsizetype rewrittenSize = 0;
    for (int run = 0; run < kRuns; ++run) {
        copied = std::min(copied, timed([&] {
                              QString copy;
                              copy.reserve(sql.size());
                              for (QChar c : sql)
                                  copy += c;
                              copiedSize = copy.size();
                          }));
        rewritten = std::min(rewritten, timed([&] { rewrittenSize = rewriter.rewrite(sql).size(); }));
    }
    BenchRun::RequireSame(copiedSize == sql.size() && rewrittenSize > 0, "the rewrite gave no statement");
    std::printf("sqlrewrite a %d-character statement for PostgreSQL: copy %8.1f us, rewrite %8.1f us "
                "(x%.1f; goal %.0f us)\n",
                int(sql.size()), copied, rewritten, rewritten / copied, kGoalMicroseconds);
    return BenchRun::Exit(rewritten < kGoalMicroseconds);
}

} // namespace bench_sqlrewrite
