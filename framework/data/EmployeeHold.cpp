#include "EmployeeHold.h"

#include "Database.h"
#include "OdbcStatement.h"

namespace {

// The number of employees of the condition, held (on SQLite counted only when asked).
int hold(CDatabase& db, const QString& condition, const std::vector<QVariant>& values, bool count)
{
    const QString select = QStringLiteral("SELECT [Employee].[empid] FROM [Employee] WHERE ") + condition +
                           QStringLiteral(" ORDER BY [Employee].[empid]");
    if (db.engine() == SqlEngine::SQLite) {
        // SQLite locks the whole database: no row needs to change for the lock, and what is
        // read after it stays as read until the transaction ends.
        OdbcStatement lock(db);
        lock.execDirect(db.rewrite(QStringLiteral("UPDATE [Employee] SET [empid] = [empid] WHERE 1 = 0")));
        if (!count)
            return 0;
    }
    OdbcStatement st(db);
    // FOR UPDATE follows the rewritten order, which gets the engine's null placement. A row
    // deleted by the transaction it waited for is not returned.
    st.prepare(db.rewrite(select) +
               (db.engine() == SqlEngine::SQLite ? QString() : QStringLiteral(" FOR UPDATE")));
    st.bindParameters(values);
    st.execute();
    int held = 0;
    while (st.fetch())
        ++held;
    return held;
}

} // namespace

bool HoldEmployee(CDatabase& db, long employeeId)
{
    return hold(db, QStringLiteral("[Employee].[empid] = ?"), {qlonglong(employeeId)}, true) > 0;
}

QString EmployeeDeletedMessage()
{
    return QStringLiteral("This employee has been deleted by another user.");
}

QString EmployeeHoldStatement(long employeeId)
{
    // One row: no order to keep, so FOR UPDATE may stand in the system's SQL.
    return QStringLiteral("SELECT [Employee].[empid] FROM [Employee] WHERE [Employee].[empid] = %1 FOR UPDATE")
        .arg(employeeId);
}

void HoldEmployees(CDatabase& db, const QString& condition, const std::vector<QVariant>& values)
{
    hold(db, condition.isEmpty() ? QStringLiteral("1 = 1") : condition, values, false);
}
