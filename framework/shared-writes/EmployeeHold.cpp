#include "EmployeeHold.h"

#include "BeginSave.h"
#include "Database.h"
#include "DBException.h"
#include "EmployeeTables.h"
#include "ExecuteStatement.h"
#include "MessageBox.h"
#include "WaitCursor.h"
#include "OdbcStatement.h"
#include "TotalSets.h"

#include <QStringList>

namespace {

const QString kDeletedEmployeeIds = QStringLiteral("DeletedEmployeeId");

// The number of employees of the condition, held (on SQLite counted only when asked). With
// columns, each held row's id and those columns are handed to row as texts.
int hold(CDatabase& db, const QString& condition, const std::vector<QVariant>& values, bool count,
         const QStringList& columns = {}, const std::function<void(const QStringList&)>& row = {})
{
    QString read = QStringLiteral("[Employee].[empid]");
    for (const QString& column : columns)
        read += QStringLiteral(", [Employee].[%1]").arg(column);
    const QString select = QStringLiteral("SELECT ") + read + QStringLiteral(" FROM [Employee] WHERE ") + condition +
                           QStringLiteral(" ORDER BY [Employee].[empid]");
    const bool noted = CDatabase::HoldsNoted();
    if (db.engine() == SqlEngine::SQLite) {
        // SQLite locks the whole database: no row needs to change for the lock, and what is
        // read after it stays as read until the transaction ends.
        OdbcStatement lock(db);
        const EmployeeWriteNeedsNoHold theHoldItself("changes no row");
        lock.execDirect(db.rewrite(QStringLiteral("UPDATE [Employee] SET [empid] = [empid] WHERE 1 = 0")));
        if (!count && !noted && !row)
            return 0;
    }
    OdbcStatement st(db);
    // FOR UPDATE follows the rewritten order, which gets the engine's null placement. A row
    // deleted by the transaction it waited for is not returned.
    const QString sql =
        db.rewrite(select) + (db.engine() == SqlEngine::SQLite ? QString() : QStringLiteral(" FOR UPDATE"));
    // Without values the statement is sent as it is: one round trip, and no prepared
    // statement left for the server to drop.
    if (values.empty()) {
        st.execDirect(sql);
    } else {
        st.prepare(sql);
        st.bindParameters(values);
        st.execute();
    }
    int held = 0;
    while (st.fetch()) {
        ++held;
        const QString id = st.getText(1);
        if (noted)
            db.NoteHeld(QStringLiteral("employee:") + id);
        if (row) {
            QStringList texts{id};
            for (qsizetype i = 0; i < columns.size(); ++i)
                texts << st.getText(SQLUSMALLINT(i + 2));
            row(texts);
        }
    }
    return held;
}

} // namespace

bool HoldEmployee(CDatabase& db, long employeeId)
{
    // Held whether he is there or not: a writer refuses when he is gone.
    db.NoteHeld(QStringLiteral("employee:%1").arg(employeeId));
    return hold(db, QStringLiteral("[Employee].[empid] = ?"), {qlonglong(employeeId)}, true) > 0;
}

QString EmployeeDeletedMessage()
{
    return QStringLiteral("This employee has been deleted by another user.");
}

bool StoredEmploymentDates(CDatabase& db, long empid, QString* joined, QString* left)
{
    OdbcStatement st(db);
    st.prepare(db.rewrite(QStringLiteral("SELECT [dateemploy], [dateleft] FROM [Employee] WHERE [empid] = ?")));
    st.bindParameters({qlonglong(empid)});
    st.execute();
    if (!st.fetch())
        return false;
    *joined = st.getText(1);
    *left = st.getText(2);
    return true;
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

void HoldEmployeesReading(CDatabase& db, const QString& condition, const QStringList& columns,
                          const std::function<void(const QStringList&)>& row)
{
    hold(db, condition, {}, false, columns, row);
}

namespace {

// A hold that only its own takers wait for: on PostgreSQL an advisory lock of the
// transaction (no row or table is locked), on SQLite the write lock.
void HoldByNumber(CDatabase& db, long long number)
{
    OdbcStatement st(db);
    if (db.engine() == SqlEngine::SQLite) {
        st.execDirect(db.rewrite(QStringLiteral("UPDATE [Employee] SET [empid] = [empid] WHERE 1 = 0")));
        return;
    }
    st.execDirect(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(number));
    while (st.fetch()) {
    }
}

} // namespace

void HoldNewEmployeeIds(CDatabase& db)
{
    // Only the makers of new employees wait for each other. The number is this program's own
    // ("PERS").
    HoldByNumber(db, 1346720339);
}

void HoldPayrollNumbers(CDatabase& db)
{
    // ("PAYN")
    HoldByNumber(db, 1346459982);
}

void HoldPayrollSnapshot(CDatabase& db)
{
    // ("PAYX")
    HoldByNumber(db, 1346459992);
}

bool KeepsDeletedEmployeeIds(CDatabase& db)
{
    return db.columnType(kDeletedEmployeeIds, QStringLiteral("empid")) != 0;
}

QString HighestEmployeeIdQuery(CDatabase& db)
{
    const bool keepsDeleted = KeepsDeletedEmployeeIds(db);
    QStringList highest;
    for (const EmployeeColumn& c : EmployeeTables())
        if (keepsDeleted || c.table != kDeletedEmployeeIds)
            highest.append(QStringLiteral("SELECT MAX([%1]) AS [highest] FROM [%2]").arg(c.column, c.table));
    return QStringLiteral("SELECT MAX([ids].[highest]) AS [Total] FROM (") + highest.join(QStringLiteral(" UNION ALL ")) +
           QStringLiteral(") AS [ids]");
}

bool DeleteEmployeeRows(long empid)
{
    CDatabase* db = StatementDatabase();
    if (!db || !KeepsDeletedEmployeeIds(*db))
        return RefuseStatement(QStringLiteral(
            "Employees cannot be deleted until the database has been upgraded. Please ask your administrator "
            "to run \"personnel-db upgrade\"."));
    for (const EmployeeColumn& c : EmployeeTables())
        if (c.kind == EmployeeColumnKind::Rows &&
            !ExecuteStatement(QStringLiteral("DELETE FROM [%1] WHERE [%1].[%2] = %3").arg(c.table, c.column).arg(empid)))
            return false;
    // His id is never given again: a window still open on him writes to nobody.
    return ExecuteStatement(QStringLiteral("INSERT INTO [%1] ([empid]) VALUES (%2)").arg(kDeletedEmployeeIds).arg(empid));
}

long NextEmployeeId(CDatabase& db)
{
    HoldNewEmployeeIds(db);
    OdbcStatement st(db);
    st.execDirect(db.rewrite(HighestEmployeeIdQuery(db)));
    const long empid = st.fetch() ? st.getText(1).toLong() + 1 : 1;
    db.NoteHeld(QStringLiteral("employee:%1").arg(empid));
    return empid;
}

bool EmployeeIdWasDeleted(CDatabase& db, long empid)
{
    if (!KeepsDeletedEmployeeIds(db))
        return false;
    OdbcStatement st(db);
    st.prepare(db.rewrite(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [%1].[empid] = ?").arg(kDeletedEmployeeIds)));
    st.bindParameters({qlonglong(empid)});
    st.execute();
    return st.fetch() && st.getText(1).toLong() > 0;
}

bool HoldTypedEmployeeId(CDatabase& db, long empid)
{
    HoldNewEmployeeIds(db);
    if (EmployeeIdWasDeleted(db, empid))
        return false;
    db.NoteHeld(QStringLiteral("employee:%1").arg(empid));
    return true;
}

QString DeletedEmployeeIdMessage()
{
    return QStringLiteral("The employee ID belonged to an employee who has been deleted. Please select another ID.");
}

bool HoldEmployeeForSave(CDatabase& db, long empid)
{
    try {
        // Another user's save can keep the hold waiting: the user sees the wait.
        const CWaitCursor wait;
        if (!HoldEmployee(db, empid)) {
            AfxMessageBox(EmployeeDeletedMessage(), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

bool SaveEmployeeRows(long empid, const std::function<bool()>& write)
{
    return SaveInOneTransaction([&](CDatabase& db) { return HoldEmployeeForSave(db, empid) && write(); });
}

bool MayAskAgainForEmployee(long empid)
{
    // A count that cannot run leaves the choice to the user.
    return MayAskAgainAfterRefusal() && CountRows(QStringLiteral("[Employee] WHERE [empid] = %1").arg(empid)) != 0;
}
