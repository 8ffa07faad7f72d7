#include "BaseSet.h"

#include "BeginSave.h"
#include "CodeReferences.h"
#include "DBException.h"
#include "Database.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "SavePause.h"
#include "WaitCursor.h"

#include <QCoreApplication>
#include <QThread>
#include <optional>

namespace {

// Another user's lock can keep a write waiting: the user sees the wait. Sets written by the
// background jobs wait unseen.
class SaveWait
{
public:
    SaveWait()
    {
        if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
            m_cursor.emplace();
    }

private:
    std::optional<CWaitCursor> m_cursor;
};

} // namespace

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
    return safeWrite(false);
}

bool CBaseSet::safeWrite(bool asRead)
{
    PauseBeforeWrite();
    try {
        const SaveWait wait;
        if (asRead)
            UpdateAsRead();
        else
            Update();
    } catch (const CDBException& e) {
        // Rolled back before the user is told: the box may stay open for long, and the
        // transaction's locks would hold every other user's save up meanwhile.
        if (m_pDatabase)
            m_pDatabase->Rollback();
        // Only a refused duplicate is "Record already exists"; any other refusal is shown
        // in the database's own words so that the user can act on it.
        AfxMessageBox(e.isDuplicateKey() ? QStringLiteral("Record already exists") : e.m_strError,
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

bool CBaseSet::FindEditedAsRead()
{
    if (GetEditMode() != edit)
        return true;
    try {
        HoldEditedRowAsRead();
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void CBaseSet::CheckWrite(const QStringList& columns, const std::vector<QVariant>& values)
{
    if (m_pDatabase)
        HoldCodesWritten(*m_pDatabase, GetTableName(), columns, values);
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
        const SaveWait wait;
        return m_pDatabase->CommitTrans();
    } catch (const CDBException& e) { // rolled back already
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
}

bool CBaseSet::SaveRecord(const QString& mode, const std::function<bool()>& transfer,
                          const std::function<bool()>& hold)
{
    // The dialog's checks run inside the transaction: what they refuse is shown after it.
    const CMessagesAfterSave messagesAfter;
    bool ownTransaction = false;
    const bool begun = m_pDatabase && JoinOrBeginSave(*m_pDatabase, &ownTransaction);
    auto abandon = [&] {
        if (ownTransaction && m_pDatabase->InTransaction())
            m_pDatabase->Rollback();
        CancelUpdate(); // a second try adds or edits afresh; a cancel finds the record as read
        return false;
    };
    if (!begun)
        return abandon();
    try {
        LockDatabaseForSave();
    } catch (const CDBException& e) {
        abandon();
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (hold && !hold())
        return abandon();
    try {
        AddOrEdit(mode);
    } catch (const CDBException& e) { // a set that cannot be written, or no record to edit
        abandon();
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The record is found as read even when only its rows changed, or nothing.
    if (!transfer() || !safeWrite(true))
        return abandon();
    if (!ownTransaction || CommitTrans())
        return true;
    UndoUpdate(); // the refused commit rolled the write back
    return false;
}

void CBaseSet::LockDatabaseForSave()
{
    // SQLite locks the whole database for a write. A save that read its record first and
    // wrote after another program had written would be refused as busy: it takes the lock
    // before it reads (no row needs to change for it). PostgreSQL's holds are rows, taken by
    // the save's own hold.
    if (m_pDatabase->engine() != SqlEngine::SQLite || GetTableName().isEmpty())
        return;
    const std::vector<BoundField> fields = GetBoundFields();
    if (fields.empty())
        return;
    // A column named with its table is set by its own name.
    QString column = fields.front().column;
    if (const qsizetype dot = column.lastIndexOf(QLatin1String("].[")); dot >= 0)
        column = column.mid(dot + 2);
    OdbcStatement lock(*m_pDatabase);
    lock.execDirect(
        m_pDatabase->rewrite(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE 1 = 0").arg(GetTableName(), column)));
}

CReadSnapshot SharedReadSnapshot()
{
    return CReadSnapshot(CKybApp::instance() ? CKybApp::instance()->GetDatabase(false) : nullptr);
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
