/*
 * Steps a form through a recordset: a record command saves the form into the current record, moves
 * the set, then refreshes the form from where it landed. A refused save stops the command before
 * the set moves. The update handlers share the same set and find its ends by moving it one record
 * and back.
 */
#include "RecordView.h"

#include "CmdUI.h"
#include "DBException.h"
#include "MessageBox.h"
#include "Recordset.h"

CRecordView::CRecordView(int templateId, QWidget* parent) : CFormView(templateId, parent)
{
    for (int id : {ID_RECORD_FIRST, ID_RECORD_PREV, ID_RECORD_NEXT, ID_RECORD_LAST})
        OnCommand(id, [this, id] { OnMove(id); });
    const auto atStart = [this](CCmdUI* ui) { ui->Enable(OnGetRecordset() && !IsOnFirstRecord()); };
    const auto atEnd = [this](CCmdUI* ui) { ui->Enable(OnGetRecordset() && !IsOnLastRecord()); };
    OnUpdateCommandUI(ID_RECORD_FIRST, atStart);
    OnUpdateCommandUI(ID_RECORD_PREV, atStart);
    OnUpdateCommandUI(ID_RECORD_NEXT, atEnd);
    OnUpdateCommandUI(ID_RECORD_LAST, atEnd);
}

bool CRecordView::IsOnFirstRecord()
{
    CRecordset* set = OnGetRecordset();
    if (!set || !set->IsOpen() || set->IsBOF())
        return true;
    // Only a trial step shows the start. On record 1 the set reaches BOF and MoveNext returns to
    // 1; on record 2 it goes to 1 and back.
    set->MovePrev();
    const bool first = set->IsBOF();
    set->MoveNext();
    return first;
}

bool CRecordView::IsOnLastRecord()
{
    CRecordset* set = OnGetRecordset();
    if (!set || !set->IsOpen() || set->IsEOF())
        return true;
    set->MoveNext();
    const bool last = set->IsEOF();
    set->MovePrev();
    return last;
}

bool CRecordView::SaveBeforeMove(CRecordset& set)
{
    // There is no record to write here, but UpdateData still runs, so a form that refuses its
    // input also blocks the move.
    if (!set.CanUpdate() || set.IsDeleted() || set.IsBOF() || set.IsEOF())
        return UpdateData(true);
    try {
        set.Edit();
        if (UpdateData(true)) {
            set.Update();
            return true;
        }
    } catch (const CDBException& e) {
        // Carries on to the cancel below, as does a form that refused its input.
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
    }
    // The record stays, and the form keeps what was typed so that it can be put right; the
    // set's members go back to the record as it is stored.
    set.CancelUpdate();
    return false;
}

bool CRecordView::OnMove(int nIDMoveCommand)
{
    CRecordset* set = OnGetRecordset();
    if (!set || !SaveBeforeMove(*set))
        return false;
    switch (nIDMoveCommand) {
    case ID_RECORD_FIRST:
        set->MoveFirst();
        break;
    case ID_RECORD_PREV:
        set->MovePrev();
        // Stepping back from record 1 gives BOF, so the set returns to record 1 and the form has a
        // record to show.
        if (set->IsBOF())
            set->MoveFirst();
        break;
    case ID_RECORD_NEXT:
        set->MoveNext();
        if (set->IsEOF())
            set->MoveLast();
        break;
    case ID_RECORD_LAST:
        set->MoveLast();
        break;
    default:
        return false;
    }
    UpdateData(false);
    return true;
}
