#include "BaseSet.h"

#include "DBException.h"
#include "Database.h"
#include "KybApp.h"
#include "MessageBox.h"

CBaseSet::CBaseSet(CDatabase* database) : CRecordset(database)
{
    m_nDefaultType = dynaset;
}

QString CBaseSet::GetDefaultConnect()
{
    return QStringLiteral("ODBC;DSN=Personnel");
}

void CBaseSet::AddOrEdit(const QString& mode)
{
    if (mode == QLatin1String("ADD"))
        AddNew();
    else
        Edit();
}

bool CBaseSet::SafeUpdate()
{
    try {
        Update();
    } catch (const CDBException& e) {
        // Only a refused duplicate is "Record already exists"; any other refusal is shown
        // in the database's own words so that the user can act on it.
        AfxMessageBox(e.isDuplicateKey() ? QStringLiteral("Record already exists") : e.m_strError,
                      MB_OK | MB_ICONEXCLAMATION);
        if (m_pDatabase)
            m_pDatabase->Rollback();
        return false;
    }
    return true;
}

bool CBaseSet::SafeDelete()
{
    try {
        Delete();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

bool CBaseSet::BeginTrans()
{
    return m_pDatabase && m_pDatabase->BeginTrans();
}

bool CBaseSet::CommitTrans()
{
    if (!m_pDatabase)
        return false;
    try {
        return m_pDatabase->CommitTrans();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
}

bool CBaseSet::SaveRecord(const QString& mode, const std::function<bool()>& transfer)
{
    const bool ownTransaction = BeginTrans();
    auto abandon = [&] {
        if (ownTransaction && m_pDatabase->InTransaction())
            m_pDatabase->Rollback();
        CancelUpdate(); // a second try adds or edits afresh; a cancel finds the record as read
        return false;
    };
    try {
        AddOrEdit(mode);
    } catch (const CDBException& e) { // a set that cannot be written, or no record to edit
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return abandon();
    }
    if (!transfer() || !SafeUpdate())
        return abandon();
    return !ownTransaction || CommitTrans();
}

bool OpenSet(const QString& sql, CRecordset* set, unsigned openType, unsigned options)
{
    if (!set->m_pDatabase && CKybApp::instance())
        set->m_pDatabase = CKybApp::instance()->GetDatabase(false);
    try {
        set->Open(openType, sql, options);
    } catch (const CDBException& e) {
        if (!e.m_strError.isEmpty())
            AfxMessageBox(e.m_strError, MB_OK);
        return false;
    }
    return true;
}
