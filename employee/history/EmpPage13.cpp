#include "EmpPage13.h"

#include "KybApp.h"
#include "MessageBox.h"
#include "ProfileSet.h"
#include "Resources.h"
#include "TypedListCtrl.h"

CEmpPage13::CEmpPage13()
    : CHistoryPageOf(
          330, QStringLiteral("Date    ,Category      ,Details                            ,"),
          QStringLiteral(
              "[e-Notes] where [e-Notes].empid = %1 order by [e-Notes].nDate DESC, [e-Notes].[NoteID]"),
          QStringLiteral("Do you want to permanently delete this notes record?"), IDS_NOTES)
{
}

long CEmpPage13::GetRecordNoteId(CRecordset* set)
{
    return static_cast<CNotesSet*>(set)->m_NoteID;
}

void CEmpPage13::AddRow(int index, CRecordset* recordset, const QString& mode)
{
    const auto* set = static_cast<CNotesSet*>(recordset);
    CTypedListCtrl* list = List();
    if (mode == QLatin1String("ADD"))
        list->SetTextCell(index, 0, set->m_ndate, CTypedListCtrl::kDate);
    const CProfileSet* profile = CHistoryRecordDlg::UserProfile();
    if (IsNotesCategoryRestricted(profile ? profile->m_Profile : QString(), set->m_NCat)) {
        list->SetTextCell(index, 1, kRestricted);
        list->SetTextCell(index, 2, kRestricted);
    } else {
        list->SetTextCell(index, 1, set->m_NCat);
        list->SetTextCell(index, 2, set->m_Details);
    }
    list->SetRowData(index, quint32(set->m_NoteID));
}

bool CEmpPage13::GetSelectedRecord(CRecordset* set, int* index)
{
    *index = List()->GetSelectedRow();
    if (*index < 0) {
        AfxMessageBox(LoadResString(197), MB_OK);
        return false;
    }
    if (!OpenSet(QStringLiteral("[e-Notes] where [e-Notes].[NoteID] = %1").arg(List()->GetRowData(*index)), set,
                 CRecordset::dynaset, CRecordset::none))
        return false;
    // Whether the note is withheld is decided from the row read, not from the list: another
    // user may have moved it to a withheld category since the list was filled. The delete
    // that follows finds the row as read, under the employee's hold.
    const auto* note = static_cast<CNotesSet*>(set);
    if (!note->IsEOF() && IsNoteHiddenFromUser(note->m_NCat)) {
        set->Close();
        List()->SetTextCell(*index, 1, kRestricted);
        List()->SetTextCell(*index, 2, kRestricted);
        AfxMessageBox(kNoteRestrictedMessage, MB_OK);
        return false;
    }
    return true;
}
