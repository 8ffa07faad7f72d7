/*
 * Edits one response in a dialog and supplies two helpers for follow-on fields: a check that a
 * choice was made, and the filling of the action and owner lists. The caller puts an existing
 * response into m_response and sets m_bUpdate before running the dialog, then reads m_response
 * back after OK. Nothing is written to the database here.
 */
#include "VRActionResponseDlg.h"

#include "DataExchange.h"
#include "Exchange.h"
#include "LookupCombo.h"
#include "MessageBox.h"
#include "StandardExchange.h"
#include "TabSet.h"

#include <QLineEdit>

namespace {
void OfferVRStoredValue(QComboBox* combo, const QString& value)
{
    // Keeps a stored choice selectable when the query no longer returns it, such as an action that
    // is no longer in use.
    if (combo && !value.isEmpty() && combo->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        combo->addItem(value);
}
} // namespace

// A value of spaces alone counts as not chosen.
void DDV_VRChosen(CDataExchange* pDX, int nIDC, const QString& value, const QString& message)
{
    if (!pDX->m_bSaveAndValidate || !value.trimmed().isEmpty())
        return;
    // The control is named and the message shown first, because Fail ends the exchange by
    // throwing.
    pDX->PrepareCtrl(nIDC);
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

void FillVRFollowOnCombos(QWidget* actions, QWidget* owners, const QString& action, const QString& owner,
                          const QString& table, const QString& column, const QString& ownerColumn)
{
    // A null or different widget is skipped, and the other list is still filled.
    if (auto* combo = qobject_cast<CLookupCombo*>(actions)) {
        BindCodeColumn(combo, table, column);
        CTabSet set;
        combo->FillFromRecordset(set, &set.m_keyfield, -1,
                                 QStringLiteral("SELECT [Action] AS [keyfield] FROM [validVRAction] WHERE [InUse] = TRUE"),
                                 false, true);
        OfferVRStoredValue(combo, action);
    }
    if (auto* combo = qobject_cast<CLookupCombo*>(owners)) {
        BindCodeColumn(combo, table, ownerColumn);
        CTabSet set;
        combo->FillFromRecordset(set, &set.m_keyfield, -1,
                                 QStringLiteral("SELECT [Initials] AS [keyfield] FROM [Users]"), false, true);
        // The blank entry lets the owner be left empty; the action list gets none.
        combo->insertItem(0, QString());
        OfferVRStoredValue(combo, owner);
    }
}

CVRActionResponseDlg::CVRActionResponseDlg(QWidget* parent) : CDialog(IDD, parent)
{
    // CVRActionResponse starts as not in use, but a new response should start in use. An update
    // replaces the whole value before the dialog runs.
    m_response.InUse = true;
    OnCommand(IDC_TRIGGER, [this] { EnableFollowOn(); });
}

bool CVRActionResponseDlg::OnInitDialog()
{
    // Filled before the base initialisation, so that the stored choices can be selected.
    FillVRFollowOnCombos(GetDlgItem(IDC_ACTION), GetDlgItem(IDC_OWNER), m_response.FollowOnAction,
                         m_response.FollowOnOwner, QStringLiteral("validVRAction_Response"),
                         QStringLiteral("FollowOnAction"), QStringLiteral("FollowOnOwner"));
    CDialog::OnInitDialog();
    EnableFollowOn();
    if (m_bUpdate) {
        // The name identifies the stored response, so an update must not change it.
        if (auto* edit = GetDlgItem<QLineEdit>(IDC_RESPONSE))
            edit->setReadOnly(true);
        GotoDlgCtrl(GetDlgItem(IDC_INUSE));
    }
    // False tells the framework that the focus has already been set.
    return !m_bUpdate;
}

void CVRActionResponseDlg::EnableFollowOn()
{
    const bool on = IsDlgButtonChecked(IDC_TRIGGER) != 0;
    EnableDlgItem(IDC_ACTION, on);
    EnableDlgItem(IDC_OWNER, on);
}

void CVRActionResponseDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_RESPONSE, m_response.Response);
    if (pDX->m_bSaveAndValidate) {
        DDV_MaxChars(pDX, m_response.Response, 50);
        DDV_Required(pDX, IDC_RESPONSE, QStringLiteral("Response must be entered."));
        DDV_NoInvalidChars(pDX, IDC_RESPONSE, m_response.Response, 187);
    }
    DDX_CheckBox(pDX, IDC_INUSE, m_response.InUse);
    DDX_CheckBox(pDX, IDC_TRIGGER, m_response.TriggerFollowOnAction);
    DDX_CBStringExact(pDX, IDC_ACTION, m_response.FollowOnAction);
    // Only a triggered follow-on needs an action; the owner is not checked.
    if (pDX->m_bSaveAndValidate && m_response.TriggerFollowOnAction)
        DDV_VRChosen(pDX, IDC_ACTION, m_response.FollowOnAction, QStringLiteral("Follow-on action must be entered."));
    DDX_CBStringExact(pDX, IDC_OWNER, m_response.FollowOnOwner);
}

void CVRActionResponseDlg::OnOK()
{
    // A failed check keeps the dialog open.
    if (!UpdateData(true))
        return;
    // Choices left in the disabled lists are dropped, so the caller gets no follow-on without its
    // trigger.
    if (!m_response.TriggerFollowOnAction) {
        m_response.FollowOnAction.clear();
        m_response.FollowOnOwner.clear();
    }
    EndDialog(IDOK);
}
