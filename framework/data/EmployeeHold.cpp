#include "EmployeeHold.h"

#include "Database.h"
#include "OdbcStatement.h"

namespace {

void hold(CDatabase& db, const QString& condition, const std::vector<QVariant>& values)
{
    OdbcStatement st(db);
    if (db.engine() == SqlEngine::SQLite) {
        // SQLite locks the whole database: no row needs to change for the lock.
        st.execDirect(db.rewrite(QStringLiteral("UPDATE [Employee] SET [empid] = [empid] WHERE 1 = 0")));
        return;
    }
    // FOR UPDATE follows the rewritten order, which gets the engine's null placement.
    st.prepare(db.rewrite(QStringLiteral("SELECT [Employee].[empid] FROM [Employee] WHERE ") + condition +
                          QStringLiteral(" ORDER BY [Employee].[empid]")) +
               QStringLiteral(" FOR UPDATE"));
    st.bindParameters(values);
    st.execute();
    while (st.fetch()) {
    }
}

} // namespace

void HoldEmployee(CDatabase& db, long employeeId)
{
    hold(db, QStringLiteral("[Employee].[empid] = ?"), {qlonglong(employeeId)});
}

QString EmployeeHoldStatement(long employeeId)
{
    // One row: no order to keep, so FOR UPDATE may stand in the system's SQL.
    return QStringLiteral("SELECT [Employee].[empid] FROM [Employee] WHERE [Employee].[empid] = %1 FOR UPDATE")
        .arg(employeeId);
}

void HoldEmployees(CDatabase& db, const QString& condition, const std::vector<QVariant>& values)
{
    hold(db, condition.isEmpty() ? QStringLiteral("1 = 1") : condition, values);
}
