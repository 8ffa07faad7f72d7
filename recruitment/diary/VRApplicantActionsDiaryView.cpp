/*
 * Shows the recruitment diary as a sortable list of applicant actions, from which the applicant,
 * the vacancy or the narratives of the selected action can be opened. Refill is the one path from
 * the filter to the rows: the first display, change hints, refresh events and column clicks all go
 * through it. It keeps the actions it read in m_read, in row order, and the commands use that list
 * to find the selected action and load it afresh before acting on it.
 */
#include "VRApplicantActionsDiaryView.h"

#include "Document.h"
#include "Help.h"
#include "MDIChildWnd.h"
#include "MessageBox.h"
#include "OnCloseButton.h"
#include "RecruitmentRules.h"
#include "RecruitmentViews.h"
#include "Resources.h"
#include "TypedListCtrl.h"
#include "UserEvent.h"
#include "VRActionSteps.h"
#include "WaitCursor.h"

#include <QHeaderView>

namespace {

// The update hint that makes the view read its list again; OnUpdate ignores other values.
constexpr long kDiaryRecruitmentChanged = 100;

// The action filter's sort codes of the diary's columns.
constexpr int kDiarySortCodes[] = {9, 2, 4, 3, 10};

} // namespace

// Static, so the last sort click is shared between views and outlives each of them. The -1 matches
// no column, which makes the very first click sort ascending.
int CVRApplicantActionsDiaryView::s_nLastClickedColumn = -1;
bool CVRApplicantActionsDiaryView::s_bAscending = true;

CVRApplicantActionsDiaryView::CVRApplicantActionsDiaryView()
    : CFormView(IDD), m_filter(RecruitmentDiaryFilter())
{
    OnCommand(IDC_APPLICANT, &CVRApplicantActionsDiaryView::OnApplicant);
    OnCommand(IDC_VACANCY, &CVRApplicantActionsDiaryView::OnVacancy);
    OnCommand(IDC_NARRATIVE, &CVRApplicantActionsDiaryView::OnNarrative);
    OnCommand(IDC_CLOSE, [this] { OnCloseButton(this); });
}

CTypedListCtrl* CVRApplicantActionsDiaryView::GetList() const
{
    return GetDlgItem<CTypedListCtrl>(IDC_LIST);
}

void CVRApplicantActionsDiaryView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    if (CMDIChildWnd* frame = GetParentFrame())
        frame->ResizeToFitView(false);
    // The date is cut by position from year-first text: "2024-03-05" yields "05", "03" and "2024",
    // shown as 05/03/2024.
    const QString& to = m_filter.ActionDateTo;
    const QString caption = QStringLiteral("Recruitment Diary Dates Until - %1/%2/%3")
                                .arg(to.mid(8, 2), to.mid(5, 2), to.left(4));
    if (CMDIChildWnd* frame = GetParentFrame())
        frame->SetWindowText(caption);
    if (CDocument* doc = GetDocument())
        doc->SetTitle(caption);
    SetHelpId(IDD);
    CTypedListCtrl* list = GetList();
    if (!list)
        return;
    list->SetColumns(QStringLiteral("#70#Date,#165#Action,#70#Vacancy,#165#Applicant,#70#Owner,"));
    list->header()->setSectionsClickable(true);
    connect(list->header(), &QHeaderView::sectionClicked, this, &CVRApplicantActionsDiaryView::OnColumnClick);
    connect(list, &CTypedListCtrl::commandRequested, this, [this](int id) { RouteCommand(id); });
    // The columns must exist before the first fill, which writes cells 0 to 4.
    Refill();
}

void CVRApplicantActionsDiaryView::Refill(CTypedListCtrl::Focus focus)
{
    CTypedListCtrl* list = GetList();
    if (!list)
        return;
    CWaitCursor wait;
    QList<CVRApplicantAction> actions;
    CRecruitmentRules rules;
    const bool loaded = rules.LoadApplicantActions(m_filter, actions);
    list->DeleteAllRows();
    // Rows and m_read are replaced together, because SelectedAction uses a row number as an index
    // into m_read. After a failed load both are empty.
    m_read = loaded ? actions : QList<CVRApplicantAction>();
    if (loaded) {
        // This scope ends with the block, so the fill is finished before a row is selected below.
        CTypedListCtrl::FillScope fill(list);
        int row = 0;
        for (const CVRApplicantAction& action : actions) {
            list->SetTextCell(row, 0, action.ActionDate, CTypedListCtrl::kDate);
            list->SetTextCell(row, 1, action.Action);
            list->SetTextCell(row, 2, action.VacancyRef);
            list->SetTextCell(row, 3,
                              QStringLiteral("(%1) %2").arg(action.ApplicantID).arg(action.ApplicantName));
            list->SetTextCell(row, 4, action.ActionOwner);
            list->SetRowData(row, quint32(action.ID));
            ++row;
        }
    }
    if (list->GetRowCount() > 0)
        list->SelectRow(0, focus);
}

void CVRApplicantActionsDiaryView::OnUpdate(CView*, long hint, QObject*)
{
    if (hint == kDiaryRecruitmentChanged)
        Refill(CTypedListCtrl::Focus::Keep);
}

bool CVRApplicantActionsDiaryView::event(QEvent* e)
{
    if (e->type() == CUserEvent::TypeOf(kRefreshMessage)) {
        // Uses the default focus, so the list takes it here, whereas a change hint leaves the
        // focus where it is.
        Refill();
        return true;
    }
    return CFormView::event(e);
}

bool CVRApplicantActionsDiaryView::OnCommandHelp(unsigned context)
{
    // A context of 0 falls back to this form's own help topic, the resource base plus 435.
    ShowHelpContext(context ? context : unsigned(HID_BASE_RESOURCE) + IDD);
    return true;
}

bool CVRApplicantActionsDiaryView::SelectedAction(CVRApplicantAction& action)
{
    const CTypedListCtrl* list = GetList();
    const int row = list ? list->GetSelectedRow() : -1;
    if (row < 0) {
        AfxMessageBox(LoadResString(197), MB_OK);
        return false;
    }
    // Guards the index into m_read should the list ever hold more rows than were read.
    if (row >= m_read.size())
        return false;
    // The action as the row read it, by its id and its applicant.
    const CVRApplicantAction& read = m_read.at(row);
    CRecruitmentRules rules;
    // Loading again gives the commands the action as stored now, not as it was when the list was
    // filled. If it is gone, the user is told and the list is refilled, so the stale row
    // disappears.
    if (rules.LoadApplicantAction(read.ID, read.ApplicantID, action))
        return true;
    AfxMessageBox(ActionGoneMessage(), MB_OK | MB_ICONEXCLAMATION);
    Refill(CTypedListCtrl::Focus::Keep);
    return false;
}

void CVRApplicantActionsDiaryView::OnApplicant()
{
    CVRApplicantAction action;
    if (SelectedAction(action))
        OpenApplicantWindow(action.ApplicantID);
}

void CVRApplicantActionsDiaryView::OnVacancy()
{
    CVRApplicantAction action;
    if (SelectedAction(action))
        OpenVacancyWindow(action.VacancyRef);
}

void CVRApplicantActionsDiaryView::OnNarrative()
{
    CVRApplicantAction action;
    if (SelectedAction(action) && !EditActionNarrative(this, action))
        Refill(CTypedListCtrl::Focus::Keep);
}

void CVRApplicantActionsDiaryView::OnColumnClick(int column)
{
    // The column indexes kDiarySortCodes, so a column added to the list needs a sort code there
    // too, in the same position.
    if (column < 0 || column >= int(std::size(kDiarySortCodes)))
        return;
    // Must be worked out before the clicked column is remembered. From the start, clicking column
    // 1 sorts ascending, clicking it again descending, and then clicking column 3 ascending again.
    s_bAscending = column != s_nLastClickedColumn || !s_bAscending;
    s_nLastClickedColumn = column;
    // Replaces the whole sort order with one code: column 2, the vacancy, sends 4.
    m_filter.SortColumns = {kDiarySortCodes[column]};
    m_filter.Ascending = s_bAscending;
    Refill();
}
