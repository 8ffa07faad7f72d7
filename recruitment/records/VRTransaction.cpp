/*
 * Begins, commits and rolls back one unit of work, alone or inside a caller's transaction. m_owner
 * tells whether the transaction was begun here and m_active whether there is one at all, so only
 * an owner commits or rolls back. Run and Attempt wrap a piece of work in such an object and turn
 * database exceptions into a result.
 */
#include "VRTransaction.h"

#include "BeginSave.h"
#include "DBException.h"
#include "Database.h"
#include "KybApp.h"
#include "MessageBox.h"

CVRTransaction::CVRTransaction(CDatabase* database, BeginRefused refused) : m_database(database)
{
    if (!m_database)
        return;
    // Joined, not begun: m_owner stays false, and Commit and Rollback leave the caller's
    // transaction alone.
    if (m_database->InTransaction()) {
        m_active = true;
        return;
    }
    if (refused == BeginRefused::Told) {
        m_owner = m_active = BeginSave(*m_database);
        return;
    }
    m_owner = m_active = m_database->BeginTrans();
    if (!m_active)
        m_beginRefusal = m_database->BeginRefusal();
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
    // Cleared before the commit, so that the destructor does not roll back after it, whichever way
    // it ends.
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
    // The work may run up to five times, so it must bear repeating; a duplicate key on the fifth
    // is reported like other refusals.
    for (int attempt = 1;; ++attempt) {
        CVRTransaction transaction(database, refusal ? BeginRefused::Kept : BeginRefused::Told);
        if (!transaction.IsActive()) {
            if (refusal)
                *refusal = transaction.BeginRefusal();
            return false;
        }
        try {
            // Leaving without a commit rolls back through the destructor.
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
    CDatabase* database = app ? app->GetDatabase(false) : nullptr;
    CVRTransaction transaction(database);
    if (!transaction.IsActive())
        return database ? Refused : NotDone;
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
