/*
 * Runs the life of a modal record dialog around virtual hooks. Opening fills the controls, and for
 * "UPDATE" also loads the record and locks its key. OK hands the set two callbacks, one copying
 * the dialog into the record and one holding the employee, and closes only on success. Diary
 * actions raised meanwhile are remembered by id so that Cancel can take them back.
 */
#include "BaseMaintDlg.h"

#include "BaseSet.h"
#include "Control.h"
#include "DiaryActionHook.h"
#include "EmployeeHold.h"
#include "HiddenPay.h"
#include "MessageBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

void MakeChildrenReadOnly(QWidget* window)
{
    // Direct children are enough for the disabled ones: disabling a Qt widget disables everything
    // inside it.
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!ControlId(child))
            continue;
        const unsigned style = ControlStyle(child);
        // Style 0x84 passes; 0x94 also carries the 0x10 bit and fails, so even a real edit with it
        // is disabled.
        const bool editStyle = (style & (ES_MULTILINE | ES_AUTOHSCROLL)) && !(style & 0x10);
        // Only an edit can be made read-only; any other control with such style bits (a
        // button, a combo) would stay usable, so it is disabled like the rest.
        if (auto* line = qobject_cast<QLineEdit*>(child); line && editStyle)
            line->setReadOnly(true);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(child); plain && editStyle)
            plain->setReadOnly(true);
        else if (auto* rich = qobject_cast<QTextEdit*>(child); rich && editStyle)
            rich->setReadOnly(true);
        else
            child->setEnabled(false);
    }
}

CBaseMaintDlg::CBaseMaintDlg(int templateId, QWidget* parent) : CDialog(templateId, parent) {}

bool CBaseMaintDlg::TransferRecord(bool)
{
    // A dialog that does not override this refuses every save.
    return false;
}

void CBaseMaintDlg::LockKeyFields() {}

void CBaseMaintDlg::ShowMask(int id)
{
    if (auto* edit = GetDlgItem<QLineEdit>(id)) {
        edit->setText(HiddenPay::kMask);
        edit->setReadOnly(true);
    }
}

void CBaseMaintDlg::InitRecordDialog() {}

QString CBaseMaintDlg::GetActionDate()
{
    return {};
}

QString CBaseMaintDlg::GetActionLookupDate()
{
    return {};
}

long CBaseMaintDlg::GetActionNoteId()
{
    return 0;
}

bool CBaseMaintDlg::CheckActionDate(int* controlId)
{
    if (controlId)
        *controlId = 0;
    // Until overridden, OnAddAction stops at its date message and raises nothing.
    return false;
}

void CBaseMaintDlg::OnRecordSaved() {}

bool CBaseMaintDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Without the diary installed the button could only do nothing.
    if (m_nActionCategory != 0 && !IsDiaryInstalled())
        EnableDlgItem(kDiaryButton, false);
    // Must precede TransferRecord, which needs the combos and lists filled before it selects
    // values in them.
    InitRecordDialog();
    if (m_strMode == QLatin1String("UPDATE")) {
        TransferRecord(false);
        LockKeyFields();
        // False tells the dialog that the focus is already placed, as LockKeyFields has moved it;
        // an added record keeps the default focus.
        return false;
    }
    return true;
}

long CBaseMaintDlg::HeldEmployee() const
{
    return 0;
}

bool CBaseMaintDlg::SaveTheRecord()
{
    // A null set counts as a refused save, so OnOK leaves the dialog open.
    return m_pSet && m_pSet->SaveRecord(
                         m_strMode, [this] { return TransferRecord(true); },
                         [this] {
                             const long employee = HeldEmployee();
                             // Id 0 skips the hold and lets the save go on; otherwise a failed
                             // hold refuses it.
                             return employee == 0 || HoldEmployeeForSave(*m_pSet->m_pDatabase, employee);
                         });
}

void CBaseMaintDlg::OnOK()
{
    if (SaveTheRecord()) {
        OnRecordSaved();
        EndDialog(IDOK);
    }
}

void CBaseMaintDlg::SetReadOnly()
{
    MakeChildrenReadOnly(this);
    // Has to follow the sweep, which disables Cancel with the other buttons and would leave no
    // button to close the dialog.
    EnableDlgItem(IDCANCEL, true);
}

void CBaseMaintDlg::OnAddAction()
{
    int control = 0;
    if (!CheckActionDate(&control)) {
        AfxMessageBox(QStringLiteral("Invalid Date."), MB_OK);
        GotoDlgCtrl(GetDlgItem(control));
        return;
    }
    const DiaryHooks& diary = GetDiaryHooks();
    if (!diary.addSystemAction)
        return;
    DiaryActionRequest request;
    request.category = m_nActionCategory;
    request.actionDate = GetActionDate();
    request.lookupDate = GetActionLookupDate();
    request.noteId = GetActionNoteId();
    // Once an action refers to the record, its key and date can no longer change.
    if (const long actionId = diary.addSystemAction(request)) {
        // An id of 0 means no action was raised: nothing is remembered and the key stays editable.
        m_raisedActions << actionId;
        LockKeyFields();
    }
}

bool CBaseMaintDlg::IsUnsavedRecord() const
{
    return m_strMode == QLatin1String("ADD");
}

void CBaseMaintDlg::OnCancel()
{
    const DiaryHooks& diary = GetDiaryHooks();
    // Only an unsaved record's actions go: those of a record kept in the database stay.
    if (IsUnsavedRecord() && !m_raisedActions.isEmpty() && diary.removeActions &&
        diary.removeActions(m_raisedActions))
        m_raisedActions.clear();
    CDialog::OnCancel();
}
