/*
 * Lists the open actions of one vacancy and lets the user respond to them, edit their narrative or
 * open their applicant. Activation, a filter choice, a heading click and OnRefresh go through
 * Refill, which calls FillActions and selects the first row. A row keeps the action's ID as row
 * data and the applicant's ID as the text of column 0; OnRespond and OnNarrative rebuild the
 * action from these two, so both must stay in step with FillActions.
 */
#include "VRVacancyActionsPage.h"

#include "LookupCombo.h"
#include "MessageBox.h"
#include "RecruitmentRules.h"
#include "RecruitmentViews.h"
#include "TabSet.h"
#include "TypedListCtrl.h"
#include "VRActionFilter.h"
#include "VRActionSteps.h"
#include "VRActionSet.h"
#include "VRRecordWindow.h"
#include "VRRespondToActionDlg.h"
#include "VRVacancy.h"
#include "VRVacancyView.h"
#include "WaitCursor.h"

#include <QComboBox>
#include <QHeaderView>

namespace {
const QString kVRAllActions = QStringLiteral("<<ALL>>");
// The column clicked last on any Open Actions page, kept for the program's run.
int g_lastVRVacancyActionsColumn = -1;
} // namespace

CVRVacancyActionsPage::CVRVacancyActionsPage() : CVRBaseVacancyPage(IDD)
{
    SetCaption(QStringLiteral("Open Actions"));
    OnCommand(IDC_RESPOND, &CVRVacancyActionsPage::OnRespond);
    OnCommand(IDC_NARRATIVE, &CVRVacancyActionsPage::OnNarrative);
    OnCommand(IDC_APPLICANT, &CVRVacancyActionsPage::OnApplicant);
}

bool CVRVacancyActionsPage::OnInitDialog()
{
    CWaitCursor wait;
    CVRBaseVacancyPage::OnInitDialog();
    m_pList = GetDlgItem<CTypedListCtrl>(IDC_LIST);
    if (m_pList) {
        m_pList->SetColumns(QStringLiteral("#70#Reference,#185#Applicant,#70#Action Date,#185#Action,"));
        connect(m_pList, &CTypedListCtrl::commandRequested, this, [this](int) { OnRespond(); });
        connect(m_pList->header(), &QHeaderView::sectionClicked, this, [this](int column) { OnColumnClick(column); });
    }
    if (auto* combo = GetDlgItem<CLookupCombo>(IDC_ACTION_FILTER)) {
        CTabSet set;
        combo->FillFromRecordset(set, &set.m_keyfield, -1,
                                 QStringLiteral("SELECT [Action] AS [keyfield] FROM [validVRAction] WHERE [Type] = '%1'")
                                     .arg(CVRActionSet::TypeRR()),
                                 false, true);
        BindNoColumn(combo);
        combo->insertItem(0, kVRAllActions);
        // Index 0 is "<<ALL>>", which agrees with the initial m_strFilter; the signal connected
        // next comes from a user's choice, not from this call.
        combo->setCurrentIndex(0);
        connect(combo, &QComboBox::activated, this, [this] { OnFilterChange(); });
    }
    return true;
}

bool CVRVacancyActionsPage::OnSetActive()
{
    if (!CVRBaseVacancyPage::OnSetActive())
        return false;
    // The actions are read again each time the page is shown, since other pages and windows may
    // have changed them.
    Refill();
    return true;
}

void CVRVacancyActionsPage::Refill(CTypedListCtrl::Focus focus)
{
    FillActions();
    if (m_pList)
        m_pList->SelectRow(0, focus);
}

void CVRVacancyActionsPage::OnFilterChange()
{
    auto* combo = GetDlgItem<QComboBox>(IDC_ACTION_FILTER);
    // No current entry gives an empty filter, which FillActions treats like "<<ALL>>".
    m_strFilter = combo && combo->currentIndex() >= 0 ? combo->currentText() : QString();
    Refill();
}

void CVRVacancyActionsPage::FillActions()
{
    if (!m_pList || !m_pVacancy)
        return;
    CWaitCursor wait;
    CVRActionFilter filter;
    if (!m_strFilter.isEmpty() && m_strFilter != kVRAllActions)
        filter.Action = m_strFilter;
    filter.VacancyRef = m_pVacancy->VacancyRef;
    filter.ClosedState = 0;
    // Indexed by list column: a click on Applicant (1) sorts by 14, then 15, then 16, while Action
    // Date (2) sorts by 9. The index must stay within 0 to 3, which OnColumnClick ensures.
    static const QList<int> kSortColumns[] = {{3}, {14, 15, 16}, {9}, {2}};
    filter.SortColumns = kSortColumns[m_nSortColumn];
    filter.Ascending = m_bAscending;
    QList<CVRApplicantAction> actions;
    CRecruitmentRules rules;
    // Read before the list is touched; a failed load still empties the list, so no stale rows
    // remain to be responded to.
    const bool loaded = rules.LoadApplicantActions(filter, actions);
    CTypedListCtrl::FillScope fill(m_pList);
    m_pList->DeleteAllRows();
    if (!loaded)
        return;
    int row = 0;
    for (const CVRApplicantAction& a : actions) {
        m_pList->SetTextCell(row, 0, QString::number(a.ApplicantID));
        m_pList->SetTextCell(row, 1, a.ApplicantName);
        m_pList->SetTextCell(row, 2, a.ActionDate, CTypedListCtrl::kDate);
        m_pList->SetTextCell(row, 3, a.Action);
        m_pList->SetRowData(row, quint32(a.ID));
        ++row;
    }
}

void CVRVacancyActionsPage::OnColumnClick(int column)
{
    if (column < 0 || column > 3)
        return;
    // The first click on a column sorts ascending, the next on the same column reverses it: clicks
    // on 3, 3, 1 give ascending, descending, ascending. The last column is shared by all these
    // pages but the direction belongs to this one, so a click here on the column last clicked
    // elsewhere reverses this page's own direction.
    m_bAscending = column != g_lastVRVacancyActionsColumn ? true : !m_bAscending;
    m_nSortColumn = column;
    g_lastVRVacancyActionsColumn = column;
    Refill();
}

bool CVRVacancyActionsPage::GetSelectedActions(QList<CVRApplicantAction>& ids, bool& allSame) const
{
    ids.clear();
    allSame = true;
    QString action;
    for (int row = 0; m_pList && row < m_pList->GetRowCount(); ++row) {
        const QTreeWidgetItem* item = m_pList->topLevelItem(row);
        if (!item || !item->isSelected())
            continue;
        const QString text = m_pList->GetCellText(row, 3);
        // The first selected row sets the action text that the later ones are compared with; a
        // differing row clears allSame but is still collected, and the caller decides what to do.
        if (ids.isEmpty())
            action = text;
        else if (text != action)
            allSame = false;
        // The action as its row shows it: its id and its applicant.
        CVRApplicantAction read;
        read.ID = long(m_pList->GetRowData(row));
        read.ApplicantID = m_pList->GetCellText(row, 0).toLong();
        ids.append(read);
    }
    if (ids.isEmpty()) {
        AfxMessageBox(QStringLiteral("Please select a line."), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

long CVRVacancyActionsPage::GetSelectedAction() const
{
    return SelectedRowId(m_pList);
}

void CVRVacancyActionsPage::OnRespond()
{
    QList<CVRApplicantAction> ids;
    bool allSame = true;
    if (!m_pVacancy || !GetSelectedActions(ids, allSame))
        return;
    if (!allSame) {
        AfxMessageBox(QStringLiteral("These actions cannot be responded to together because they are not all the same "
                                     "type of action."),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    QString message;
    // Tested before the dialog opens, so that the user does not type a response the vacancy's
    // state rules out.
    if (!CheckVacancyAllowsAction(2, *m_pVacancy, message)) {
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CRecruitmentRules rules;
    CVRApplicantAction first;
    // The first action is read afresh, as the row may be out of date. When it cannot be read, the
    // reason is shown if there is one, and the list is refilled without opening the dialog.
    if (!rules.LoadApplicantAction(ids.first().ID, ids.first().ApplicantID, first)) {
        if (const QString refusal = rules.ResponseRefusal(ids.first()); !refusal.isEmpty())
            AfxMessageBox(refusal, MB_OK | MB_ICONEXCLAMATION);
        FillActions();
        return;
    }
    CVRRespondToActionDlg dlg(this);
    dlg.m_strAction = first.Action;
    // One action names its applicant; several show their number instead, such as "<<Total: 3>>".
    // The action text of the first serves for all, because allSame held.
    if (ids.size() == 1) {
        CVRApplicant applicant;
        rules.FindApplicant(first.ApplicantID, applicant);
        dlg.m_strApplicant = QStringLiteral("(%1) %2").arg(first.ApplicantID).arg(applicant.GetDisplayName());
    } else {
        dlg.m_strApplicant = QStringLiteral("<<Total: %1>>").arg(ids.size());
        dlg.m_bSeveral = true;
    }
    if (dlg.DoModal() != IDOK)
        return;
    // Checked again once the dialog closes, since the actions may have changed while it was open.
    // A refusal stores nothing but refreshes this list and the other recruitment views.
    if (!ResponseMayBeStored(ids, dlg.m_followOns)) {
        FillActions();
        UpdateRecruitmentViews(View());
        return;
    }
    QString reason;
    // Giving up on the rejection reason abandons the whole response, as nothing has been written
    // yet.
    if (!AskRejectionReason(this, dlg.m_followOns, reason))
        return;
    {
        CWaitCursor wait;
        rules.RespondToActions(ids, dlg.m_followOns, dlg.m_strResponse, dlg.m_strClosingNarrative, reason);
    }
    FillActions();
    // With all actions shown the last row is selected, row 4 of 5; under a single action the first
    // one is.
    if (m_pList)
        m_pList->SelectRow(m_strFilter == kVRAllActions ? m_pList->GetRowCount() - 1 : 0);
    UpdateRecruitmentViews(View());
}

void CVRVacancyActionsPage::OnNarrative()
{
    // The action as its row shows it: its id and its applicant.
    const int row = m_pList && GetSelectedAction() != 0 ? m_pList->GetSelectedRow() : -1;
    if (row < 0)
        return;
    CVRApplicantAction read;
    read.ID = long(m_pList->GetRowData(row));
    read.ApplicantID = m_pList->GetCellText(row, 0).toLong();
    // A false result means the row can no longer be relied on, so the list and the other views are
    // read again.
    if (!EditActionNarrative(this, read)) {
        FillActions();
        UpdateRecruitmentViews(View());
    }
}

void CVRVacancyActionsPage::OnApplicant()
{
    const long id = GetSelectedAction();
    if (id == 0)
        return;
    CRecruitmentRules rules;
    CVRApplicantAction action;
    // The applicant is taken from the stored action rather than from the row; an action that
    // cannot be loaded opens nothing.
    if (rules.LoadApplicantAction(id, action))
        OpenApplicantWindow(action.ApplicantID);
}
