#include "ExecuteStatement.h"

#include "DBException.h"
#include "Database.h"
#include "KybApp.h"
#include "MessageBox.h"

bool ExecuteStatement(const QString& sql)
{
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

bool ExecuteStatementsTogether(const QStringList& statements)
{
    CKybApp* app = CKybApp::instance();
    if (!app)
        return false;
    CDatabase* db = app->GetDatabase(false);
    if (!db->BeginTrans())
        return false;
    for (const QString& sql : statements)
        if (!ExecuteStatement(sql)) {
            db->Rollback();
            return false;
        }
    // The database may refuse the commit itself (a deferred check, a lost connection); the
    // transaction is then rolled back and the caller must hear of it, not get an exception.
    try {
        return db->CommitTrans();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
}
