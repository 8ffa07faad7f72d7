/*
 * Takes the response to an action and lets the user adjust the follow-on actions it leads to.
 * m_followOns is the working list and the grid only displays it: choosing a response fetches its
 * follow-ons, and adding, editing or deleting changes the list along with the grid. A grid row
 * carries its entry's serial number, which leads from the selected row back to the entry. Nothing
 * here writes to the database; the caller takes the results from the dialog.
 */
#include "VRRespondToActionDlg.h"

#include "DataExchange.h"
#include "KybApp.h"
#include "LookupCombo.h"
#include "MessageBox.h"
#include "RecruitmentRules.h"
#include "StandardExchange.h"
#include "TabSet.h"
#include "TypedListCtrl.h"
#include "VRActionResponseDlg.h"
#include "VRProposedActionSheet.h"

CVRRespondToActionDlg::CVRRespondToActionDlg(QWidget* parent) : CDialog(IDD, parent)
{
    OnCommand(IDC_ADD, &CVRRespondToActionDlg::OnAdd);
    OnCommand(IDC_UPDATE, &CVRRespondToActionDlg::OnUpdate);
    OnCommand(IDC_DELETE, &CVRRespondToActionDlg::OnDelete);
}

bool CVRRespondToActionDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_pList = GetDlgItem<CTypedListCtrl>(IDC_FOLLOWONS);
    if (m_pList)
        connect(m_pList, &CTypedListCtrl::commandRequested, this, [this](int id) { RouteCommand(id); });
    // With no action there are no responses to offer, so the columns, the combo and the label are
    // left unset.
    if (m_strAction.isEmpty())
        return true;
    if (m_pList)
        m_pList->SetColumns(QStringLiteral("#185#Action,#70#Date,#185#Template,#70#Owner,"));
    if (auto* combo = GetDlgItem<CLookupCombo>(IDC_RESPONSE)) {
        CTabSet set;
        // The action is bound to the query's "?" and so needs no quoting; it must be set before
        // the fill runs the query.
        set.m_params = {m_strAction};
        combo->FillFromRecordset(
            set, &set.m_keyfield, -1,
            QStringLiteral("SELECT [Response] AS [keyfield] FROM [validVRAction_Response] WHERE "
                           "[Action] = ? AND [InUse] = TRUE"),
            false, true);
        BindCodeColumn(combo, QStringLiteral("Applicant_Action"), QStringLiteral("Response"));
        connect(combo, &QComboBox::activated, this, [this] { OnSelChangeResponse(); });
    }
    SetDlgItemText(IDC_APPLICANT_LABEL, m_bSeveral ? QStringLiteral("Applicants:") : QStringLiteral("Applicant:"));
    return true;
}

void CVRRespondToActionDlg::OnSelChangeResponse()
{
    auto* combo = GetDlgItem<QComboBox>(IDC_RESPONSE);
    CRecruitmentRules rules;
    // Without a combo the follow-ons are asked for with an empty response.
    rules.GetResponseFollowOns(m_strAction, combo ? combo->currentText() : QString(), m_followOns);
    FillFollowOns();
}

void CVRRespondToActionDlg::FillFollowOns()
{
    if (!m_pList)
        return;
    // The grid is rebuilt from the list, so rows start out in list order and the selection returns
    // to row 0; callers that want another row select it afterwards.
    m_pList->DeleteAllRows();
    for (int row = 0; row < m_followOns.size(); ++row) {
        const CVRProposedAction& p = m_followOns[row];
        m_pList->SetTextCell(row, 0, p.Action, CTypedListCtrl::kString);
        m_pList->SetTextCell(row, 1, p.ActionDate, CTypedListCtrl::kDate);
        // A template name is shown only when a document is attached.
        m_pList->SetTextCell(row, 2, p.TemplateAttached ? p.DocTemplate : QString(), CTypedListCtrl::kString);
        m_pList->SetTextCell(row, 3, p.ActionOwner, CTypedListCtrl::kString);
        m_pList->SetRowData(row, quint32(p.SerialNumber));
    }
    if (!m_followOns.isEmpty())
        m_pList->SelectRow(0);
}

// The entry of the selected row; -1 after "Please select a line." or when none matches.
int CVRRespondToActionDlg::SelectedFollowOn(int* row) const
{
    *row = m_pList ? m_pList->GetSelectedRow() : -1;
    if (*row < 0) {
        AfxMessageBox(QStringLiteral("Please select a line."), MB_OK);
        return -1;
    }
    // The entry is found by the row's serial number, so it need not stand at the row's index.
    const long serial = long(m_pList->GetRowData(*row));
    for (int i = 0; i < m_followOns.size(); ++i)
        if (m_followOns[i].SerialNumber == serial)
            return i;
    return -1;
}

void CVRRespondToActionDlg::OnAdd()
{
    const int selected = m_pList ? m_pList->GetSelectedRow() : -1;
    CVRProposedActionSheet sheet(QStringLiteral("Action Details"), this);
    sheet.SetMode(QStringLiteral("ADD"));
    CVRProposedAction proposed;
    // The action is left empty, so the sheet opens with only its action combo enabled. The owner
    // starts as the current user.
    proposed.ActionOwner = CKybApp::instance() ? CKybApp::instance()->GetUserInitials() : QString();
    sheet.SetProposedAction(proposed);
    if (sheet.DoModal() != IDOK) {
        // A cancelled sheet puts the selection back where it was.
        if (m_pList && selected >= 0)
            m_pList->SelectRow(selected);
        return;
    }
    m_followOns.append(sheet.GetProposedAction());
    // Unless the user ticked it off on the sheet, the actions that follow from the new one are
    // appended behind it.
    if (sheet.ApplyFollowOns()) {
        CRecruitmentRules rules;
        rules.AppendFollowOnChain(sheet.GetProposedAction().Action, m_followOns);
    }
    FillFollowOns();
    // Selects the last entry: 2 entries, a new one and 2 that follow from it make 5, so row 4 is
    // selected.
    if (m_pList)
        m_pList->SelectRow(m_followOns.size() - 1);
}

void CVRRespondToActionDlg::OnUpdate()
{
    int row = -1;
    // An entry of 0 or more also means the grid exists, so m_pList is used below without a test.
    const int entry = SelectedFollowOn(&row);
    if (entry < 0)
        return;
    CVRProposedActionSheet sheet(QStringLiteral("Action Details"), this);
    sheet.SetMode(QStringLiteral("UPDATE"));
    sheet.SetProposedAction(m_followOns[entry]);
    if (sheet.DoModal() == IDOK) {
        m_followOns[entry] = sheet.GetProposedAction();
        FillFollowOns();
    }
    // Needed after OK, because the refill selected row 0.
    m_pList->SelectRow(row);
}

void CVRRespondToActionDlg::OnDelete()
{
    int row = -1;
    const int entry = SelectedFollowOn(&row);
    if (entry < 0)
        return;
    // Only this entry goes; actions appended along with it stay. The grid loses the same row
    // without a refill, and the other rows keep their serial numbers.
    m_followOns.removeAt(entry);
    m_pList->DeleteRow(row);
    // Keeps the position, or takes the new last row: deleting row 2 of 3 leaves rows 0 and 1 and
    // selects 1.
    if (m_pList->GetRowCount() > 0)
        m_pList->SelectRow(std::min(row, m_pList->GetRowCount() - 1));
}

// Exchanges the response, narrative and headings. The follow-ons are not part of it, as the
// handlers change m_followOns directly.
void CVRRespondToActionDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_CBStringExact(pDX, IDC_RESPONSE, m_strResponse);
    DDV_VRChosen(pDX, IDC_RESPONSE, m_strResponse, QStringLiteral("Response must be entered."));
    DDX_Text(pDX, IDC_NARRATIVE, m_strClosingNarrative);
    if (pDX->m_bSaveAndValidate)
        DDV_MaxChars(pDX, m_strClosingNarrative, 255);
    DDX_Text(pDX, IDC_ACTION, m_strAction);
    DDX_Text(pDX, IDC_APPLICANT, m_strApplicant);
}
