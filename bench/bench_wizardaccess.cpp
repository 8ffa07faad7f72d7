// The update wizards' check, as their run begins, that every employee chosen is still within
// the user's access (ChosenWithinAccess), on a demo company of 20,000 employees (50,000 too
// with --large), on each engine, for a user limited to three departments: of the 1,000 a
// wizard takes at most, and of every employee he may see (a merge takes any number). Against
// one statement reading which of them his access covers.

#include "CompanySizes.h"
#include "OdbcStatement.h"
#include "SetBasedRead.h"
#include "UserAccess.h"

#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace bench_wizardaccess {
namespace {

const int kRuns = BenchRun::Runs(5);
const QString kUser = QStringLiteral("BENCH");

QList<qint32> readIds(CDatabase& db, const QString& sql)
{
    OdbcStatement st(db);
    st.execDirect(db.rewrite(sql));
    QList<qint32> ids;
    while (st.fetch())
        ids << st.getText(1).toInt();
    return ids;
}

// A user whose access covers the company's first three departments, every location.
void limitUser(CDatabase& db)
{
    const QStringList depts = [&] {
        OdbcStatement st(db);
        st.execDirect(db.rewrite(QStringLiteral("SELECT DISTINCT [DeptCode] FROM [Employee] WHERE [DeptCode] <> '' "
                                                "ORDER BY [DeptCode]")));
        QStringList codes;
        while (st.fetch() && codes.size() < 3)
            codes << st.getText(1);
        return codes;
    }();
    if (depts.size() < 3)
        throw std::runtime_error("the demo company has fewer than three departments");
    for (const QString& dept : depts) {
        OdbcStatement st(db);
        st.execDirect(db.rewrite(QStringLiteral("INSERT INTO [v-deptlocover] ([Initials], [DeptCode], [LocCode]) "
                                                "VALUES ('%1', '%2', '<<ALL>>')")
                                     .arg(kUser, dept)));
    }
}

bool measureOne(const QString& engine, CDatabase& db, const QList<qint32>& chosen, const QString& access,
                int employees, const char* what)
{
    double ours = 1e300;
    double bare = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        int inside = 0;
        bare = std::min(bare, SetBasedRead::IdsWithin(db, chosen, access, inside));
        BenchRun::RequireSame(inside == chosen.size(), "the statement did not cover every chosen employee");
        QString error;
        QElapsedTimer timer;
        timer.start();
        const bool within = ChosenWithinAccess(db, chosen, access, error);
        ours = std::min(ours, double(timer.nsecsElapsed()) / 1e6);
        BenchRun::RequireSame(within && error.isEmpty(), "the check refused an employee within the access");
    }
    const double ratio = ours / bare;
    std::printf("%-10s wizard's access check of %lld chosen (%s) of %d employees: one statement %6.2f ms, "
                "check %6.2f ms, ratio %.2f (goal <= 3)\n",
                qPrintable(engine), (long long)chosen.size(), what, employees, bare, ours, ratio);
    return ratio <= 3;
}

bool measure(const QString& engine, const QString& connect, int employees)
{
    CKybApp app;
    app.SetDataSourceName(connect);
    ProgramBench::RunAsAdministrator(app);
    CDatabase db;
    db.OpenEx(connect);
    limitUser(db);
    app.SetUserInitials(kUser);
    // Read as the wizard reads it, on the window's thread, before its run.
    const QString access = UserAccessFilter();
    const QList<qint32> visible =
        readIds(db, QStringLiteral("SELECT [empid] FROM [Employee] WHERE %1 ORDER BY [empid]").arg(access));
    if (visible.isEmpty())
        throw std::runtime_error("the limited user sees nobody");
    // The search lists 1,000 at most (fewer in a smoke run's small company).
    bool ok = measureOne(engine, db, visible.mid(0, 1000), access, employees, "a wizard's most");
    ok = measureOne(engine, db, visible, access, employees, "every one the user sees") && ok;
    return ok;
}

} // namespace

int run(int argc, char** argv)
{
    return CompanySizes::Main(argc, argv, "bench_wizardaccess", measure);
}

} // namespace bench_wizardaccess
