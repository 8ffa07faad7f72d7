/*
 * Shows one applicant's actions in a list and lets the user add to them, answer them, edit a
 * narrative or start a conversion to employee. Activating the page, ticking the closed box or
 * clicking a heading reloads the list through FillActions, which turns the page's state into a
 * filter for the rules. Adding and answering first check the vacancy, then ask the user, then
 * write through the rules and refresh the recruitment windows. The row's data holds the action id,
 * which links the selection to the database.
 */
#include "VRApplicantActionsPage.h"

#include "KybApp.h"
#include "MessageBox.h"
#include "RecruitmentRules.h"
#include "RecruitmentViews.h"
#include "TypedListCtrl.h"
#include "VRActionFilter.h"
#include "VRActionSteps.h"
#include "VRApplicantView.h"
#include "VRProposedActionSheet.h"
#include "VRRecordWindow.h"
#include "VRRespondToActionDlg.h"
#include "WaitCursor.h"

#include <QDate>
#include <QHeaderView>
#include <QTimer>

namespace {
// The column clicked last, kept for the program's run.
int g_lastVRActionsColumn = -1;

QString VRActionsToday()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

QString VRActionsInitials()
{
    return CKybApp::instance() ? CKybApp::instance()->GetUserInitials() : QString();
}
} // namespace

CVRApplicantActionsPage::CVRApplicantActionsPage() : CVRBaseApplicantPage(IDD)
{
    SetCaption(QStringLiteral("Actions"));
    OnCommand(IDC_ADD, &CVRApplicantActionsPage::OnAdd);
    OnCommand(IDC_RESPOND, &CVRApplicantActionsPage::OnRespond);
    OnCommand(IDC_NARRATIVE, &CVRApplicantActionsPage::OnNarrative);
    OnCommand(IDC_CONVERT, &CVRApplicantActionsPage::OnConvert);
    OnCommand(IDC_INCLUDE_CLOSED, [this] { FillActions(); });
}

bool CVRApplicantActionsPage::OnInitDialog()
{
    CWaitCursor wait;
    CVRBaseApplicantPage::OnInitDialog();
    m_pList = GetDlgItem<CTypedListCtrl>(IDC_LIST);
    if (m_pList) {
        m_pList->SetColumns(QStringLiteral("#70#Created,#70#Action Date,#70#Closed,#150#Action,Response,"));
        // The list's own command goes through the same command id as the Respond button, so both
        // reach OnRespond.
        connect(m_pList, &CTypedListCtrl::commandRequested, this, [this](int) { OnCmdMsg(IDC_RESPOND, nullptr); });
        connect(m_pList->header(), &QHeaderView::sectionClicked, this, [this](int column) { OnColumnClick(column); });
    }
    ShowDlgItem(IDC_CONVERT, !CVRApplicantView::IsNewEmployeeDenied());
    // The list starts with closed actions included. It is not filled here but in OnSetActive, when
    // the applicant is at hand.
    CheckDlgButton(IDC_INCLUDE_CLOSED, 1);
    return false;
}

bool CVRApplicantActionsPage::OnSetActive()
{
    if (!CVRBaseApplicantPage::OnSetActive())
        return false;
    FillActions();
    return true;
}

void CVRApplicantActionsPage::FillActions(CTypedListCtrl::Focus focus)
{
    if (!m_pList || !m_pApplicant)
        return;
    CWaitCursor wait;
    CVRActionFilter filter;
    filter.ApplicantID = m_pApplicant->ApplicantID;
    filter.VacancyRef = m_pApplicant->VacancyRef;
    filter.ClosedState = IsDlgButtonChecked(IDC_INCLUDE_CLOSED) ? 2 : 0;
    // Until a heading is clicked the order is sort code 1 ascending, whatever m_nSortCode and
    // m_bAscending hold. The first click clears m_bDefaultOrder and the two fields take over.
    filter.SortColumns = {m_bDefaultOrder ? 1 : m_nSortCode};
    filter.Ascending = m_bDefaultOrder || m_bAscending;
    QList<CVRApplicantAction> actions;
    CRecruitmentRules rules;
    const bool loaded = rules.LoadApplicantActions(filter, actions);
    CTypedListCtrl::FillScope fill(m_pList);
    // The rows go even when the load failed, so a failure leaves an empty list rather than actions
    // that may be out of date.
    m_pList->DeleteAllRows();
    if (!loaded)
        return;
    int row = 0;
    for (const CVRApplicantAction& a : actions) {
        m_pList->SetTextCell(row, 0, a.CreationDate, CTypedListCtrl::kDate);
        m_pList->SetTextCell(row, 1, a.ActionDate, CTypedListCtrl::kDate);
        m_pList->SetTextCell(row, 2, a.ClosedDate, CTypedListCtrl::kDate);
        m_pList->SetTextCell(row, 3, a.Action, CTypedListCtrl::kString);
        m_pList->SetTextCell(row, 4, a.Response, CTypedListCtrl::kString);
        m_pList->SetRowData(row, quint32(a.ID));
        ++row;
    }
    fill.End();
    // The selection is set after the fill has ended. The caller decides about the focus: a refresh
    // from outside passes Keep, so it does not pull the user out of another window.
    m_pList->SelectRow(0, focus);
}

void CVRApplicantActionsPage::OnColumnClick(int column)
{
    // Translates a column into the sort code the filter takes, in the order of the headings:
    // column 1, Action Date, gives 9 and column 3, Action, gives 2. A new column needs an entry
    // here and a wider range check below.
    static const int kSortCodes[] = {5, 9, 13, 2, 11};
    if (column < 0 || column > 4)
        return;
    m_bDefaultOrder = false;
    // Another column starts ascending, and the same column again reverses. After a click on
    // Created, a click on Action Date sorts by 9 ascending and the next one by 9 descending. The
    // last column is updated after this test, since the test needs the earlier value.
    m_bAscending = column != g_lastVRActionsColumn ? true : !m_bAscending;
    m_nSortCode = kSortCodes[column];
    FillActions();
    g_lastVRActionsColumn = column;
}

long CVRApplicantActionsPage::GetSelectedAction() const
{
    return SelectedRowId(m_pList);
}

void CVRApplicantActionsPage::OnAdd()
{
    if (!m_pApplicant)
        return;
    const QString today = VRActionsToday();
    const QString initials = VRActionsInitials();
    CVRProposedActionSheet sheet(QStringLiteral("New Action"));
    sheet.SetMode(QStringLiteral("ADD"));
    QString message;
    // The vacancy is checked before the sheet opens, so a refusal comes before the user has typed
    // anything. Adding passes 1 here and responding passes 2. An empty message means stopping
    // without a box.
    if (!CheckVacancyRefAllowsAction(1, m_pApplicant->VacancyRef, message)) {
        if (!message.isEmpty())
            AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (sheet.DoModal() != IDOK)
        return;
    const CVRProposedAction proposed = sheet.GetProposedAction();
    QString reason;
    // Leaving this question without an answer drops the whole action, as nothing has been written
    // yet.
    if (!AskRejectionReason(this, {proposed}, reason))
        return;
    {
        CWaitCursor wait;
        CRecruitmentRules rules;
        if (sheet.ApplyFollowOns())
            rules.AddProposedActionWithFollowOns(proposed, m_pApplicant->ApplicantID, m_pApplicant->VacancyRef, today,
                                                 initials, reason);
        else
            rules.AddApplicantAction(proposed, m_pApplicant->ApplicantID, m_pApplicant->VacancyRef, today, initials,
                                     reason);
        UpdateRecruitmentViews(nullptr);
    }
    // Done after the update, because a refill of the list selects row 0 and would undo it.
    if (m_pList && m_pList->GetRowCount() > 0)
        m_pList->SelectRow(m_pList->GetRowCount() - 1);
}

void CVRApplicantActionsPage::OnRespond()
{
    if (!m_pApplicant)
        return;
    const long id = GetSelectedAction();
    if (id == 0)
        return;
    CRecruitmentRules rules;
    // The action as the list shows it: its id and this applicant.
    CVRApplicantAction read;
    // Only these two fields are filled. The same value then identifies the action for the refusal
    // text, the check after the dialog and the final write.
    read.ID = id;
    read.ApplicantID = m_pApplicant->ApplicantID;
    CVRApplicantAction action;
    // The action could not be read, so the rules are asked for the reason, and the windows are
    // refreshed because the list may show something that is no longer there.
    if (!rules.LoadApplicantAction(id, read.ApplicantID, action)) {
        if (const QString refusal = rules.ResponseRefusal(read); !refusal.isEmpty())
            AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
        UpdateRecruitmentViews(nullptr);
        return;
    }
    if (!action.CanRespond()) {
        AfxMessageBox(QStringLiteral("You cannot respond to this action - it has already been responded to."), MB_OK);
        return;
    }
    QString message;
    if (!CheckVacancyRefAllowsAction(2, m_pApplicant->VacancyRef, message)) {
        if (!message.isEmpty())
            AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CVRRespondToActionDlg dlg(this);
    dlg.m_strAction = action.Action;
    dlg.m_strApplicant = QStringLiteral("(%1) %2").arg(m_pApplicant->ApplicantID).arg(m_pApplicant->GetDisplayName());
    dlg.m_bSeveral = false;
    if (dlg.DoModal() != IDOK)
        return;
    // Asked after the dialog closes, since the stored action may have changed while it was open.
    // On a refusal the typed response is not written and the windows are refreshed.
    if (!ResponseMayBeStored({read}, dlg.m_followOns)) {
        UpdateRecruitmentViews(nullptr);
        return;
    }
    QString reason;
    if (!AskRejectionReason(this, dlg.m_followOns, reason))
        return;
    {
        CWaitCursor wait;
        rules.RespondToActions({read}, dlg.m_followOns, dlg.m_strResponse, dlg.m_strClosingNarrative, reason);
        UpdateRecruitmentViews(nullptr);
    }
    if (m_pList && m_pList->GetRowCount() > 0)
        m_pList->SelectRow(m_pList->GetRowCount() - 1);
}

void CVRApplicantActionsPage::OnNarrative()
{
    if (!m_pApplicant)
        return;
    // The action as the list shows it: its id and this applicant.
    CVRApplicantAction read;
    read.ID = GetSelectedAction();
    read.ApplicantID = m_pApplicant->ApplicantID;
    // An id of 0 means no row is selected and nothing is opened. A false result from the editor
    // leads to a refresh of the windows.
    if (read.ID != 0 && !EditActionNarrative(this, read))
        UpdateRecruitmentViews(nullptr);
}

void CVRApplicantActionsPage::OnConvert()
{
    CVRApplicantView* view = View();
    if (!view)
        return;
    view->SetOfferBlankEmployee(false);
    // The command runs from the event loop, after this handler has returned. With the view as the
    // timer's context, the call is dropped if the view is destroyed first.
    QTimer::singleShot(0, view, [view] { view->OnCmdMsg(CVRApplicantView::ID_NEW_EMPLOYEE, nullptr); });
}
