/*
 * Lists the queued letters and acts on the selected ones by their action ids: produces them,
 * deletes them, or opens the window of an applicant or a vacancy. FillList rebuilds the rows from
 * m_filter, the view's own criteria, whose sort a click on a column header changes. The list is
 * also refilled after a deletion that went through, on an update with the recruitment hint and on
 * the refresh message. VRLetterLists does the filling, sorting and deleting, so this view supplies
 * mainly the cells and the selection.
 */
#include "VRMailMergeQueueView.h"

#include "Document.h"
#include "MDIChildWnd.h"
#include "MessageBox.h"
#include "OnCloseButton.h"
#include "RecruitmentRules.h"
#include "RecruitmentViews.h"
#include "TypedListCtrl.h"
#include "UserEvent.h"
#include "VRApplicantAction.h"
#include "VRLetterLists.h"
#include "VRMailMergeItemList.h"

#include <QHeaderView>

namespace {

// The update hint that makes OnUpdate refill the list; other hints leave it alone.
constexpr long kQueueRecruitmentChanged = 100;
// The action filter's sort codes of the queue's columns.
constexpr int kQueueSortCodes[] = {6, 4, 3, 10};
// The queue column clicked last, for the program's run.
int g_lastQueueColumn = -1;

} // namespace

CVRMailMergeQueueView::CVRMailMergeQueueView() : CFormView(IDD), m_filter(RecruitmentQueueFilter())
{
    OnCommand(IDC_PRODUCE, &CVRMailMergeQueueView::OnProduce);
    // Edit runs the same production as Produce, and so does the list's commandRequested signal.
    OnCommand(IDC_EDIT, &CVRMailMergeQueueView::OnProduce);
    OnCommand(IDC_DELETE, &CVRMailMergeQueueView::OnDelete);
    OnCommand(IDC_APPLICANT, &CVRMailMergeQueueView::OnApplicant);
    OnCommand(IDC_VACANCY, &CVRMailMergeQueueView::OnVacancy);
    OnCommand(IDC_CLOSE, [this] { OnCloseButton(this); });
}

CTypedListCtrl* CVRMailMergeQueueView::GetList() const
{
    return GetDlgItem<CTypedListCtrl>(IDC_LIST);
}

void CVRMailMergeQueueView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    if (CMDIChildWnd* frame = GetParentFrame())
        frame->ResizeToFitView(false);
    const QString caption = QStringLiteral("Recruitment Mail Merge Letters");
    if (CMDIChildWnd* frame = GetParentFrame())
        frame->SetWindowText(caption);
    if (CDocument* doc = GetDocument())
        doc->SetTitle(caption);
    CTypedListCtrl* list = GetList();
    if (!list)
        return;
    // The column order here must match the cell numbers in FillList and the order of
    // kQueueSortCodes: column 0, Template, is sorted by code 6, and column 3, Owner, by code 10.
    list->SetColumns(QStringLiteral("#200#Template,#70#Vacancy,#200#Applicant,#70#Owner,"));
    list->header()->setSectionsClickable(true);
    connect(list->header(), &QHeaderView::sectionClicked, this, &CVRMailMergeQueueView::OnColumnClick);
    connect(list, &CTypedListCtrl::commandRequested, this, [this](int) { OnProduce(); });
    FillList();
}

void CVRMailMergeQueueView::FillList()
{
    CTypedListCtrl* list = GetList();
    VRLetterLists::Fill(list, m_filter, [list](int row, const CVRApplicantAction& action) {
        list->SetTextCell(row, 0, action.DocTemplate);
        list->SetTextCell(row, 1, action.VacancyRef);
        // The number before the name tells apart applicants of the same name: applicant 57 shows
        // as "(57)" and then the name.
        list->SetTextCell(row, 2,
                          QStringLiteral("(%1) %2").arg(action.ApplicantID).arg(action.ApplicantName));
        list->SetTextCell(row, 3, action.ActionOwner);
    });
}

void CVRMailMergeQueueView::OnUpdate(CView*, long hint, QObject*)
{
    if (hint == kQueueRecruitmentChanged)
        FillList();
}

bool CVRMailMergeQueueView::event(QEvent* e)
{
    // Returning true marks the message as handled; other events go on to the form.
    if (e->type() == CUserEvent::TypeOf(kRefreshMessage)) {
        FillList();
        return true;
    }
    return CFormView::event(e);
}

void CVRMailMergeQueueView::OnProduce()
{
    // Ids are collected rather than rows, since a refill can move a letter to another row.
    const QList<long> ids = VRLetterLists::SelectedIds(GetList());
    if (ids.isEmpty()) {
        AfxMessageBox(QStringLiteral("Please select one or more lines."), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    ProduceMailMergeLetters(ids);
}

void CVRMailMergeQueueView::OnDelete()
{
    const QList<long> ids = VRLetterLists::SelectedIds(GetList());
    if (ids.isEmpty()) {
        AfxMessageBox(QStringLiteral("Please select one or more lines."), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Without a deletion the list is not refilled and keeps its selection.
    if (VRLetterLists::DeleteLetters(GetList(), ids, this))
        FillList();
}

long CVRMailMergeQueueView::LowestSelectedId(int* row) const
{
    const CTypedListCtrl* list = GetList();
    const int selected = list ? list->GetSelectedRow() : -1;
    if (selected < 0) {
        AfxMessageBox(QStringLiteral("Please select a line."), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    if (row)
        *row = selected;
    // Each row carries its action id as row data. The row number is handed out only when a line is
    // selected, and a missing list is treated as no selection.
    return long(list->GetRowData(selected));
}

void CVRMailMergeQueueView::OnApplicant()
{
    // The row is noted before the window opens, so that it can be selected again afterwards.
    int row = -1;
    CVRApplicantAction action;
    CRecruitmentRules rules;
    // The id is tested first, so nothing is loaded for 0, the answer when no line is selected.
    if (const long id = LowestSelectedId(&row); id == 0 || !rules.LoadApplicantAction(id, action))
        return;
    OpenApplicantWindow(action.ApplicantID);
    // The window just opened keeps the keyboard.
    if (CTypedListCtrl* list = GetList())
        list->SelectRow(row, CTypedListCtrl::Focus::Keep);
}

void CVRMailMergeQueueView::OnVacancy()
{
    CVRApplicantAction action;
    CRecruitmentRules rules;
    if (const long id = LowestSelectedId(); id == 0 || !rules.LoadApplicantAction(id, action))
        return;
    // The reference comes from the action just loaded, not from the text in the list.
    OpenVacancyWindow(action.VacancyRef);
}

void CVRMailMergeQueueView::OnColumnClick(int column)
{
    // The column indexes kQueueSortCodes, so anything outside its four entries is ignored.
    if (column < 0 || column >= int(std::size(kQueueSortCodes)))
        return;
    // The sort is kept in this view's filter, but the last clicked column is shared by all queue
    // views of the program.
    VRLetterLists::SortOnColumn(m_filter, kQueueSortCodes[column], column, g_lastQueueColumn);
    FillList();
}
