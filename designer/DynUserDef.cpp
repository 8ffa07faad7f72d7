/*
 * Reads and replaces the designer's rows in [UserDef], each found by dialog id and type. The loads
 * open a read-only snapshot. Every save goes through ReplaceRow, which deletes the old row and
 * adds the new one in one transaction, while the caller's fill function sets the value. A save
 * that passes the bytes it once read has them compared with the stored ones before anything is
 * deleted.
 */
#include "DynUserDef.h"

#include "BeginSave.h"
#include "DBException.h"
#include "Database.h"
#include "MessageBox.h"
#include "RecordHold.h"

CDynUserDef::CDynUserDef(CDatabase* database) : CBaseSet(database)
{
    // Must match the number of RFX calls in DoFieldExchange; change both together.
    m_nFields = 4;
}

QString CDynUserDef::GetDefaultSQL()
{
    return QStringLiteral("[UserDef]");
}

void CDynUserDef::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_LongBinary(pFX, "[Field]", m_Field);
    RFX_Long(pFX, "[DialogID]", m_DialogID);
    RFX_Text(pFX, "[Type]", m_Type);
    RFX_Text(pFX, "[Title]", m_Title);
}

bool CDynUserDef::stillAsRead(CDynUserDef& set, int dialogId, const QString& type, const QByteArray& asRead)
{
    // Held until the transaction ends, and read again under the hold: two windows' saves
    // follow each other, and the second finds what the first stored.
    (void)HoldRecord(*set.m_pDatabase, QStringLiteral("[UserDef]"), {QStringLiteral("[DialogID]"), QStringLiteral("[Type]")},
                     {QVariant(dialogId), QVariant(type)});
    // The set was opened before the transaction began, so its values may be out of date by the
    // time the row is held.
    set.Requery();
    // A missing row and a null field both count as empty bytes, just as LoadLayout reports them.
    // An empty asRead therefore means that there was no layout, and matches as long as there still
    // is none.
    const QByteArray stored = set.IsEOF() || set.IsFieldNull(&set.m_Field) ? QByteArray() : set.m_Field.m_hData;
    return stored == asRead;
}

QString CDynUserDef::RowSql(int dialogId, const QString& type)
{
    // The type is one of the two constants above, never user input.
    return QStringLiteral("[UserDef] where [UserDef].DialogID = %1 and [UserDef].Type = '%2'")
        .arg(dialogId)
        .arg(type);
}

bool CDynUserDef::LoadLayout(int dialogId, QByteArray& field)
{
    field.clear();
    CDynUserDef set;
    if (!OpenSet(RowSql(dialogId, kLayoutType), &set, CRecordset::snapshot, CRecordset::readOnly))
        return false;
    // No row still returns true with empty bytes; only a set that would not open returns false.
    // Callers must keep the two apart, or a failed read looks like an undesigned window.
    if (!set.IsEOF() && !set.IsFieldNull(&set.m_Field))
        field = set.m_Field.m_hData;
    return true;
}

bool CDynUserDef::SaveLayout(int dialogId, const QByteArray& field)
{
    // Empty bytes make write false, so the old row is deleted and none is added.
    return ReplaceRow(dialogId, kLayoutType, !field.isEmpty(), [&field](CDynUserDef& set) {
        set.m_Field.m_hData = field;
        set.m_Field.m_dwDataLength = field.size();
        // The field is marked as not null and as changed by hand, next to its bytes and length.
        set.SetFieldNull(&set.m_Field, false);
        set.SetFieldDirty(&set.m_Field, true);
    });
}

bool CDynUserDef::SaveLayoutOver(int dialogId, const QByteArray& field, const QByteArray& asRead)
{
    return ReplaceRow(
        dialogId, kLayoutType, !field.isEmpty(),
        [&field](CDynUserDef& set) {
            set.m_Field.m_hData = field;
            set.m_Field.m_dwDataLength = field.size();
            set.SetFieldNull(&set.m_Field, false);
            set.SetFieldDirty(&set.m_Field, true);
        },
        &asRead);
}

bool CDynUserDef::LoadTitle(int dialogId, QString& title)
{
    title.clear();
    CDynUserDef set;
    if (!OpenSet(RowSql(dialogId, kTitleType), &set, CRecordset::snapshot, CRecordset::readOnly))
        return false;
    if (!set.IsEOF())
        title = set.m_Title;
    return true;
}

bool CDynUserDef::SaveTitle(int dialogId, const QString& title)
{
    // Write is always true here, so an empty title is stored as a row and not removed.
    return ReplaceRow(dialogId, kTitleType, true, [&title](CDynUserDef& set) { set.m_Title = title; });
}

namespace {

void refuseChangedLayout()
{
    AfxMessageBox(QStringLiteral("The layout of this window has been changed in another window or by another user "
                                 "since the window was opened, and your design of it has not been saved. Close the "
                                 "window and open it again to design it."),
                  MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

bool CDynUserDef::ReplaceRow(int dialogId, const QString& type, bool write,
                             const std::function<void(CDynUserDef&)>& fill, const QByteArray* asRead)
{
    CDynUserDef set;
    if (!OpenSet(RowSql(dialogId, type), &set))
        return false;
    // A refusal is shown once the transaction has ended, never while it holds the row.
    const CMessagesAfterSave messagesAfter;
    if (!set.m_pDatabase || !BeginSave(*set.m_pDatabase))
        return false;
    try {
        if (asRead && !stillAsRead(set, dialogId, type, *asRead)) {
            // The rollback comes before the message, so the row is not held while the user reads
            // it.
            set.m_pDatabase->Rollback();
            refuseChangedLayout();
            return false;
        }
        // At the end of the set there is no old row to delete, as on a window's first save.
        if (!set.IsEOF())
            set.Delete();
        if (write) {
            set.AddNew();
            set.m_DialogID = dialogId;
            set.m_Type = type;
            fill(set);
            // Update is called directly here, so that a duplicate key can be told apart and
            // reported as a changed layout. SafeUpdate would show its own refusal.
            if (asRead) {
                // A page's first design by another user, stored meanwhile under the same key,
                // is met only here, at the key.
                try {
                    set.Update();
                } catch (const CDBException& e) {
                    // Any other database error goes on to the outer catch, which shows its text
                    // and rolls back.
                    if (!e.isDuplicateKey())
                        throw;
                    set.m_pDatabase->Rollback();
                    refuseChangedLayout();
                    return false;
                }
            } else if (!set.SafeUpdate()) { // has shown the refusal and rolled back
                return false;
            }
        }
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        set.m_pDatabase->Rollback();
        return false;
    }
    // With write false the delete alone is committed. A failed commit is reported to the caller as
    // a failed save.
    return set.CommitTrans();
}
