#include "EmployeeHold.h"

#include "Database.h"
#include "OdbcStatement.h"

#include <QStringList>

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

void HoldNewEmployeeIds(CDatabase& db)
{
    OdbcStatement st(db);
    if (db.engine() == SqlEngine::SQLite) {
        st.execDirect(db.rewrite(QStringLiteral("UPDATE [Employee] SET [empid] = [empid] WHERE 1 = 0")));
        return;
    }
    // An advisory lock of the transaction: no row or table is locked, so only the makers of
    // new employees wait for each other. The number is this program's own ("PERS").
    st.execDirect(QStringLiteral("SELECT pg_advisory_xact_lock(1346720339)"));
    while (st.fetch()) {
    }
}

QString HighestEmployeeIdQuery()
{
    QStringList highest;
    // Every table with an employee's id: his own, his history, absences, courses, documents and
    // diary, the payroll's snapshots of him, and an applicant taken on as him.
    for (const char* table :
         {"Employee", "Employee2", "e-jobs", "e-payhist", "e-notes", "e-benefit", "e-carhistory", "e-appraisal",
          "e-qualifications", "e-discipline", "e-griev", "e-absence", "e-hols", "e-holyear", "e-training",
          "EmployeeDocuments", "Action_Diary_Personnel", "PIEmployee", "PIEmployee2", "PIE-Jobs", "PIE-PayHist",
          "Applicant"})
        highest.append(QStringLiteral("SELECT MAX([empid]) AS [highest] FROM [%1]").arg(QLatin1String(table)));
    return QStringLiteral("SELECT MAX([ids].[highest]) AS [Total] FROM (") + highest.join(QStringLiteral(" UNION ALL ")) +
           QStringLiteral(") AS [ids]");
}

long NextEmployeeId(CDatabase& db)
{
    HoldNewEmployeeIds(db);
    OdbcStatement st(db);
    st.execDirect(db.rewrite(HighestEmployeeIdQuery()));
    return st.fetch() ? st.getText(1).toLong() + 1 : 1;
}
