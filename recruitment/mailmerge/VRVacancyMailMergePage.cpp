/*
 * Shows one vacancy's letters on a page of the vacancy's window, and produces or deletes the
 * selected ones. FillList makes a new filter each time from the vacancy's reference, the
 * include-produced box and the sort kept in m_sortColumns and m_bAscending. OnInitDialog finds the
 * list and gives VRLetterLists the callbacks for header clicks, production and refills.
 */
#include "VRVacancyMailMergePage.h"

#include "MessageBox.h"
#include "TypedListCtrl.h"
#include "VRActionFilter.h"
#include "VRLetterLists.h"
#include "VRMailMergeItemList.h"
#include "VRVacancy.h"
#include "VRVacancyView.h"
#include "WaitCursor.h"

#include <QCheckBox>

namespace {
// The action filter's sort codes of the page's columns.
constexpr int kVacancyLetterSortCodes[] = {9, 7, 8, 3, 6};
// The column clicked last on any vacancy's Mail Merge page, for the program's run.
int g_lastVacancyLetterColumn = -1;
} // namespace

CVRVacancyMailMergePage::CVRVacancyMailMergePage() : CVRBaseVacancyPage(IDD)
{
    SetCaption(QStringLiteral("Mail Merge"));
    OnCommand(IDC_PRODUCE, &CVRVacancyMailMergePage::OnProduce);
    OnCommand(IDC_EDIT, &CVRVacancyMailMergePage::OnProduce);
    OnCommand(IDC_DELETE, &CVRVacancyMailMergePage::OnDelete);
}

bool CVRVacancyMailMergePage::OnInitDialog()
{
    CWaitCursor wait;
    CVRBaseVacancyPage::OnInitDialog();
    m_pList = GetDlgItem<CTypedListCtrl>(IDC_LIST);
    // The columns must stay in the order of kVacancyLetterSortCodes: column 0, Action Date, is
    // sorted by code 9.
    VRLetterLists::SetUpPage(
        m_pList, QStringLiteral("#70#Action Date,#70#Produced,#70#Date Produced,#120#Applicant,Template,"),
        GetDlgItem<QCheckBox>(IDC_INCLUDE_PRODUCED), false, this,
        [this](int column) { OnColumnClick(column); }, [this] { OnProduce(); }, [this] { FillList(); });
    return true;
}

bool CVRVacancyMailMergePage::OnSetActive()
{
    if (!CVRBaseVacancyPage::OnSetActive())
        return false;
    // Filling at each activation picks up letters changed while another page was in front.
    FillList();
    if (m_pList)
        m_pList->SelectRow(0);
    return true;
}

void CVRVacancyMailMergePage::FillList()
{
    // Without a list or a vacancy there is nothing to fill or to filter by.
    if (!m_pList || !m_pVacancy)
        return;
    const auto* box = GetDlgItem<QCheckBox>(IDC_INCLUDE_PRODUCED);
    CVRActionFilter filter = VRLetterLists::PageFilter(-1, m_pVacancy->VacancyRef, box && box->isChecked());
    filter.SortColumns = m_sortColumns;
    filter.Ascending = m_bAscending;
    VRLetterLists::FillPage(m_pList, filter, true);
}

void CVRVacancyMailMergePage::OnColumnClick(int column)
{
    if (column < 0 || column >= int(std::size(kVacancyLetterSortCodes)))
        return;
    // SortOnColumn works on a filter, so a temporary one takes the page's direction in and brings
    // the new sort out; FillList then copies that sort into the real filter.
    CVRActionFilter sort;
    sort.Ascending = m_bAscending;
    VRLetterLists::SortOnColumn(sort, kVacancyLetterSortCodes[column], column, g_lastVacancyLetterColumn);
    m_sortColumns = sort.SortColumns;
    m_bAscending = sort.Ascending;
    FillList();
}

void CVRVacancyMailMergePage::OnProduce()
{
    const QList<long> ids = VRLetterLists::SelectedIds(m_pList);
    if (ids.isEmpty()) {
        AfxMessageBox(QStringLiteral("Please select one or more lines."), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    ProduceMailMergeLetters(ids);
}

void CVRVacancyMailMergePage::OnDelete()
{
    const QList<long> ids = VRLetterLists::SelectedIds(m_pList);
    if (ids.isEmpty()) {
        AfxMessageBox(QStringLiteral("Please select one or more lines."), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The list is refilled only when DeleteLetters reports true.
    if (VRLetterLists::DeleteLetters(m_pList, ids, View()))
        FillList();
}
