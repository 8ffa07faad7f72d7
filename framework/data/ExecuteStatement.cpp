/*
 * Runs the program's own SQL statements and groups them into transactions, turning database errors
 * into a shown or kept refusal and a false result. ExecuteStatement asks StatementDatabase for its
 * connection and reports through RefuseStatement; both look first at the thread's innermost
 * StatementConnection and fall back to the application. SaveInOneTransaction brackets a write with
 * begin, rollback or commit, and ExecuteStatementsTogether builds on it.
 */
#include "ExecuteStatement.h"

#include "BeginSave.h"
#include "CodeReferences.h"
#include "DBException.h"
#include "Database.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "OdbcStatement.h"

#include <algorithm>

namespace {
// One per thread, so a redirection on a worker thread does not affect statements run from the
// window's thread.
thread_local StatementConnection* t_connection = nullptr;
} // namespace

// Redirections nest: each remembers the one it covers, and its destructor puts that back. They
// must therefore end in reverse order, on the thread that made them.
StatementConnection::StatementConnection(CDatabase& db) : m_db(db), m_outer(t_connection)
{
    t_connection = this;
}

StatementConnection::~StatementConnection()
{
    t_connection = m_outer;
}

bool ExecuteStatement(const QString& sql, const std::vector<QVariant>& values)
{
    try {
        CDatabase* db = StatementDatabase();
        if (!db)
            return false;
        // A code the statement gives a row, deleted meanwhile, is refused as a recordset's is.
        HoldCodesOfStatement(*db, sql, values);
        // A statement of the program's own, never CDatabase::ExecuteSQL: the tests' fixtures
        // write through that, and their check of unheld writes must see this one.
        OdbcStatement st(*db);
        // Without values there is nothing to bind, and the statement goes out in one step,
        // unprepared.
        if (values.empty()) {
            st.execDirect(db->rewrite(sql));
        } else {
            st.prepare(db->rewrite(sql));
            st.bindParameters(values);
            st.execute();
        }
    } catch (const CDBException& e) {
        return RefuseStatement(e.m_strError);
    }
    return true;
}

QStringList TablesInHoldOrder(QStringList tables)
{
    // Brackets and quotes are stripped from a copy for the test only; the returned names keep
    // them.
    const auto isList = [](QString table) {
        table.remove(QLatin1Char('[')).remove(QLatin1Char(']')).remove(QLatin1Char('"'));
        return table.startsWith(QLatin1String("Valid"), Qt::CaseInsensitive) ||
               table.startsWith(QLatin1String("v-"), Qt::CaseInsensitive);
    };
    // A stable partition keeps the caller's order within both groups, so callers naming the same
    // tables should list them alike.
    std::stable_partition(tables.begin(), tables.end(), isList);
    return tables;
}

bool HoldTablesFromWriters(const QStringList& tables)
{
    CDatabase* db = StatementDatabase();
    if (!db || db->engine() != SqlEngine::PostgreSQL)
        return true;
    // SHARE mode conflicts with the lock PostgreSQL takes for inserts, updates and deletes, but
    // lets plain reads go on. Tables locked before a refusal stay locked until the transaction
    // ends.
    for (const QString& table : TablesInHoldOrder(tables))
        if (!ExecuteStatement(QStringLiteral("LOCK TABLE %1 IN SHARE MODE").arg(table)))
            return false;
    return true;
}

CDatabase* StatementDatabase()
{
    if (StatementConnection* connection = t_connection)
        return &connection->m_db;
    CKybApp* app = CKybApp::instance();
    return app ? app->GetDatabase(false) : nullptr;
}

bool RefuseStatement(const QString& why)
{
    if (StatementConnection* connection = t_connection)
        connection->m_error = why;
    else
        AfxMessageBox(why, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

bool SaveInOneTransaction(const std::function<bool(CDatabase&)>& write)
{
    CKybApp* app = CKybApp::instance();
    if (!app)
        return false;
    CDatabase* db = app->GetDatabase(false);
    // Declared before the transaction begins, so it is destroyed after the commit or rollback in
    // every return below.
    const CMessagesAfterSave messagesAfter;
    if (!BeginSave(*db))
        return false;
    // The write may fail after its transaction has already ended, so the rollback asks first.
    if (!write(*db)) {
        if (db->InTransaction())
            db->Rollback();
        return false;
    }
    return CommitOrShowRefusal(*db);
}

bool ExecuteStatementsTogether(const QStringList& statements)
{
    return SaveInOneTransaction([&statements](CDatabase&) {
        for (const QString& sql : statements)
            if (!ExecuteStatement(sql))
                return false;
        return true;
    });
}

bool CommitOrShowRefusal(CDatabase& db)
{
    try {
        return db.CommitTrans();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
}
