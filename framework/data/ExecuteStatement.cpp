#include "ExecuteStatement.h"

#include "DBException.h"
#include "Database.h"
#include "KybApp.h"
#include "MessageBox.h"

namespace {
thread_local StatementConnection* t_connection = nullptr;
} // namespace

StatementConnection::StatementConnection(CDatabase& db) : m_db(db), m_outer(t_connection)
{
    t_connection = this;
}

StatementConnection::~StatementConnection()
{
    t_connection = m_outer;
}

bool ExecuteStatement(const QString& sql)
{
    if (StatementConnection* connection = t_connection) {
        try {
            connection->m_db.ExecuteSQL(sql);
        } catch (const CDBException& e) {
            connection->m_error = e.m_strError;
            return false;
        }
        return true;
    }
    CKybApp* app = CKybApp::instance();
    if (!app)
        return false;
    try {
        app->GetDatabase(false)->ExecuteSQL(sql);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

bool SaveInOneTransaction(const std::function<bool(CDatabase&)>& write)
{
    CKybApp* app = CKybApp::instance();
    if (!app)
        return false;
    CDatabase* db = app->GetDatabase(false);
    const CMessagesAfterSave messagesAfter;
    if (!db->BeginTrans())
        return false;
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
