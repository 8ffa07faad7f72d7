#include "VRTransaction.h"

#include "DBException.h"
#include "Database.h"
#include "KybApp.h"
#include "MessageBox.h"

CVRTransaction::CVRTransaction(CDatabase* database) : m_database(database)
{
    if (!m_database)
        return;
    if (m_database->InTransaction()) {
        m_active = true;
        return;
    }
    m_owner = m_active = m_database->BeginTrans();
    if (!m_active)
        m_beginRefusal = m_database->BeginRefusal();
}

bool CVRTransaction::Began(QString* refusal) const
{
    if (m_active)
        return true;
    if (refusal)
        *refusal = m_beginRefusal;
    else if (!m_beginRefusal.isEmpty())
        AfxMessageBox(m_beginRefusal, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

CVRTransaction::~CVRTransaction()
{
    Rollback();
}

bool CVRTransaction::Commit(QString* refusal)
{
    if (!m_active)
        return false;
    if (!m_owner)
        return true;
    m_owner = m_active = false;
    try {
        return m_database->CommitTrans();
    } catch (const CDBException& e) {
        if (refusal)
            *refusal = e.m_strError;
        else
            AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
}

void CVRTransaction::Rollback()
{
    if (m_owner && m_active)
        m_database->Rollback();
    m_owner = m_active = false;
}

bool CVRTransaction::Run(const std::function<bool()>& work, QString* refusal)
{
    CKybApp* app = CKybApp::instance();
    CDatabase* database = app ? app->GetDatabase(false) : nullptr;
    if (!database)
        return false;
    if (database->InTransaction())
        return work();
    constexpr int kAttempts = 5;
    for (int attempt = 1;; ++attempt) {
        CVRTransaction transaction(database);
        if (!transaction.Began(refusal))
            return false;
        try {
            if (!work())
                return false;
            return transaction.Commit(refusal);
        } catch (const CDBException& e) {
            transaction.Rollback();
            if (e.isDuplicateKey() && attempt < kAttempts)
                continue;
            if (refusal)
                *refusal = e.m_strError;
            else
                AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
}

CVRTransaction::Outcome CVRTransaction::Attempt(const std::function<bool()>& work)
{
    CKybApp* app = CKybApp::instance();
    CVRTransaction transaction(app ? app->GetDatabase(false) : nullptr);
    if (!transaction.Began())
        return Refused;
    try {
        if (!work())
            return NotDone;
        return transaction.Commit() ? Done : Refused;
    } catch (const CDBException& e) {
        transaction.Rollback();
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return Refused;
    }
}
