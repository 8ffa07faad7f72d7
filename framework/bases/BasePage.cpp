/*
 * Gives record pages their button states, list editing and links to the surrounding window.
 * UpdateButtons derives the buttons from design mode, read-only mode and the row count, in that
 * order. Deleting a row first looks for linked diary actions, then removes both through one
 * DeleteSelected call. Finish and Escape do not end the sheet themselves: they pass a save to the
 * frame or a close to the active employee window. Designer messages arrive as user events and are
 * forwarded to the open design dialog.
 */
#include "BasePage.h"
#include "WizardButtons.h"

#include "ActiveEmpDoc.h"
#include "BaseSet.h"
#include "CurrencyEdit.h"
#include "DateFunctions.h"
#include "Dialog.h"
#include "DiaryActionHook.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "MessageBox.h"
#include "PropertySheet.h"
#include "Resources.h"
#include "SqlText.h"
#include "TypedListCtrl.h"
#include "UserEvent.h"
#include "WaitCursor.h"

#include <QPushButton>
#include <QTimer>

namespace {

bool designMode()
{
    return CKybApp::instance() && CKybApp::instance()->m_bDesignMode;
}

} // namespace

CBasePage::CBasePage(int templateId, QWidget* parent) : CPropertyPage(templateId, parent), CListServices(this)
{
}

void CBasePage::SetReadOnly()
{
    // Shows on the buttons at the next UpdateButtons. As nothing here clears it, the "V&iew..."
    // caption never has to be put back.
    m_bReadOnly = true;
}

void CBasePage::SetDesignMode(bool design)
{
    for (int id : {int(IDC_ADD), int(IDC_EDIT), int(IDC_DELETE)}) {
        ShowDlgItem(id, !design);
        EnableDlgItem(id, !design);
    }
    ShowDlgItem(IDC_DESIGNER, design);
    EnableDlgItem(IDC_DESIGNER, design);
}

void CBasePage::UpdateButtons(CTypedListCtrl* list)
{
    const bool design = designMode();
    // Outside design mode this shows and enables all three buttons, so the branches below mainly
    // take away; an empty, editable list keeps Add enabled this way.
    SetDesignMode(design);
    if (design)
        return;
    if (list->GetRowCount() == 0) {
        if (m_bReadOnly)
            EnableDlgItem(IDC_ADD, false);
        EnableDlgItem(IDC_DELETE, false);
        EnableDlgItem(IDC_EDIT, false);
    } else if (m_bReadOnly) {
        EnableDlgItem(IDC_ADD, false);
        EnableDlgItem(IDC_DELETE, false);
        // Edit stays usable on a read-only page because it is the way to view a record.
        EnableDlgItem(IDC_EDIT, true);
        SetDlgItemText(IDC_EDIT, QStringLiteral("V&iew..."));
    } else {
        EnableDlgItem(IDC_DELETE, true);
        EnableDlgItem(IDC_EDIT, true);
    }
}

void CBasePage::PageToRecord() {}

void CBasePage::RecordToPage(CDocument*) {}

void CBasePage::CopyFromApplicant(const CVRApplicant&, const CVRVacancy&) {}

QString CBasePage::FormatCurrency(double amount)
{
    return CCurrencyEdit::FormatCurrency(amount);
}

long CBasePage::GetRecordNoteId(CRecordset*)
{
    return 0;
}

void CBasePage::EditRecord(CBaseSet* set, CTypedListCtrl* list, const RecordRoutine& edit)
{
    if (!designMode())
        CListServices::EditRecord(set, list, edit);
}

void CBasePage::DeleteRecordWithActions(CBaseSet* set, CTypedListCtrl* list, const QString& question,
                                        int categoryId)
{
    int index = -1;
    // The selection is resolved first, since TellIfGone needs the index it yields.
    if (!GetSelectedRecord(set, &index) || TellIfGone(set, list, index))
        return;
    // Created before the question, so that it spans both the wait for the answer and the delete.
    const CAnotherUserNamedWatch watch;
    bool deleted = false;
    if (AfxMessageBox(question, MB_YESNO | MB_ICONEXCLAMATION) == IDYES) {
        const bool notes = categoryId == IDS_NOTES;
        // Read while the set still stands on the row; after the delete the note could not be
        // identified.
        const long noteId = notes ? GetRecordNoteId(set) : 0;
        // The row's date as the list shows it, read before the row goes.
        const QString shownDate = notes ? QString() : list->GetCellText(index, categoryId == IDS_BENEFIT ? 1 : 0);
        const DiaryHooks& diary = GetDiaryHooks();
        const long empId = GetActiveEmpId();
        const QString category = LoadResString(categoryId);
        QString condition;
        if (notes) {
            // Notes are linked by note id rather than by date. Quotes in the category are escaped
            // because it sits inside a quoted SQL literal.
            condition =
                QStringLiteral("[Action_Diary_Personnel] WHERE [Action_Diary_Personnel].[EmpID] = %1 AND "
                               "[Action_Diary_Personnel].[NoteID] = %2 AND "
                               "[Action_Diary_Personnel].[ActionType] = '%3'")
                    .arg(empId)
                    .arg(noteId)
                    .arg(EscapeSqlQuotes(category));
        } else if (QString stored = shownDate; NormaliseDateString(stored) && !stored.isEmpty()) {
            // Works on a normalised copy, leaving shownDate as the list displays it. An unreadable
            // or empty date leaves the condition empty, so no actions are looked for.
            condition =
                QStringLiteral("[Action_Diary_Personnel] WHERE [Action_Diary_Personnel].[EmpID] = %1 AND "
                               "[Action_Diary_Personnel].[LookupDate] = #%2# AND "
                               "[Action_Diary_Personnel].[ActionType] = '%3'")
                    .arg(empId)
                    .arg(stored, EscapeSqlQuotes(category));
        }
        // Asked before the delete, which takes the row and its actions together. A row without
        // a date links no action; without the diary there are none to find.
        const bool actions =
            !condition.isEmpty() && IsDiaryInstalled() && diary.hasActions(condition) &&
            AfxMessageBox(QStringLiteral("Do you wish to delete the actions associated with this record?"),
                          MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
        // The callback runs as part of the delete, so the actions go together with the row. A
        // negative result means that nothing was deleted.
        deleted = DeleteSelected(set, list, &index, [&] {
            // A refused statement makes the transaction's commit a rollback.
            if (actions)
                diary.deleteActions(empId, shownDate, category, noteId);
            return true;
        }) >= 0;
    }
    set->Close();
    // The row was not deleted and another user was named meanwhile, so the list may be out of date
    // and is read again before a row is selected.
    if (!deleted && watch.Seen())
        ReadAgain(list);
    // Keeps the selection near the old place: index 4 with four rows left gives row 3, and an
    // empty list gives -1.
    list->SelectRow(qMin(index, list->GetRowCount() - 1));
}

void CBasePage::ReadAgain(CTypedListCtrl*)
{
    // A page reads its rows each time it is shown.
    OnSetActive();
}

bool CBasePage::OnInitDialog()
{
    const bool result = CPropertyPage::OnInitDialog();
    for (CTypedListCtrl* list : findChildren<CTypedListCtrl*>())
        connect(list, &CTypedListCtrl::commandRequested, this, [this](int id) { RouteCommand(id); });
    return result;
}

bool CBasePage::OnSetActive()
{
    if (CPropertySheet* sheet = GetParentSheet()) {
        const unsigned buttons = WizardButtonsAt(sheet->GetPageIndex(this), sheet->GetPageCount());
        // Deferred until the current event is done, so the sheet's own page change cannot
        // overwrite the buttons. With the sheet as context, the call is dropped if the sheet is
        // destroyed first.
        QTimer::singleShot(0, sheet, [sheet, buttons] { sheet->SetWizardButtons(buttons); });
    }
    return CPropertyPage::OnSetActive();
}

bool CBasePage::OnWizardFinish()
{
    QObject* receiver = nullptr;
    CCmdTarget* frame = nullptr;
    // Takes the nearest enclosing child frame; the main window serves only when the page is in
    // none.
    for (QWidget* w = parentWidget(); w && !frame; w = w->parentWidget())
        if (auto* child = qobject_cast<CMDIChildWnd*>(w)) {
            receiver = child;
            frame = child;
        }
    if (CMDIFrameWnd* main = AfxGetMainWnd(); !frame && main) {
        receiver = main;
        frame = main;
    }
    // Queued so that the save starts after the sheet has finished handling Finish; the receiver
    // ties the call to the frame's lifetime.
    if (frame)
        QTimer::singleShot(0, receiver, [frame] { frame->OnCmdMsg(ID_FILE_SAVE, nullptr); });
    return false;
}

bool CBasePage::OnQueryCancel()
{
    // Marked before closing, so that the close finds a changed document and asks about saving.
    MarkActiveEmpDocChanged();
    CloseActiveEmpView();
    return false;
}

bool CBasePage::event(QEvent* e)
{
    if (e->type() == CUserEvent::TypeOf(kDesignModeChanged)) {
        auto* message = static_cast<CUserEvent*>(e);
        message->m_lResult = 0;
        if (!m_bDesignable)
            return true;
        if (m_pDesignDlg) {
            SendUserMessage(m_pDesignDlg, kDesignModeChanged, message->m_wParam, message->m_lParam);
            // The message above is delivered first and the close queued after it. The captured
            // QPointer turns null if the dialog is deleted in between.
            QTimer::singleShot(0, m_pDesignDlg, [dlg = m_pDesignDlg] {
                if (dlg)
                    dlg->close();
            });
        }
        SetDesignMode(designMode());
        return true;
    }
    if (e->type() == CUserEvent::TypeOf(kShowGrid)) {
        auto* message = static_cast<CUserEvent*>(e);
        // Posted, not sent: the page does not wait for the dialog to handle it.
        if (m_pDesignDlg)
            PostUserMessage(m_pDesignDlg, kShowGrid, message->m_wParam, message->m_lParam);
        return true;
    }
    return CPropertyPage::event(e);
}
