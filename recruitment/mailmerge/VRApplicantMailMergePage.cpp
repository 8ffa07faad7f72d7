#include "VRApplicantMailMergePage.h"

#include "MessageBox.h"
#include "RecruitmentRules.h"
#include "TypedListCtrl.h"
#include "VRActionFilter.h"
#include "VRApplicant.h"
#include "VRApplicantAction.h"
#include "VRApplicantView.h"
#include "VRLetterLists.h"
#include "VRMailMergeOperationDoc.h"
#include "WaitCursor.h"

#include <QCheckBox>

namespace {
// The action filter's sort codes of the page's columns.
constexpr int kApplicantLetterSortCodes[] = {9, 7, 8, 6};
// The column clicked last on any applicant's Mail Merge page, for the program's run.
int g_lastApplicantLetterColumn = -1;
} // namespace

CVRApplicantMailMergePage::CVRApplicantMailMergePage() : CVRBaseApplicantPage(IDD)
{
    SetCaption(QStringLiteral("Mail Merge"));
    OnCommand(IDC_PRODUCE, &CVRApplicantMailMergePage::OnProduce);
    OnCommand(IDC_EDIT, &CVRApplicantMailMergePage::OnProduce);
    OnCommand(IDC_DELETE, &CVRApplicantMailMergePage::OnDelete);
}

bool CVRApplicantMailMergePage::OnInitDialog()
{
    CWaitCursor wait;
    CVRBaseApplicantPage::OnInitDialog();
    m_pList = GetDlgItem<CTypedListCtrl>(IDC_LIST);
    VRLetterLists::SetUpPage(
        m_pList, QStringLiteral("#70#Action Date,#70#Produced,#70#Date Produced,Template,"),
        GetDlgItem<QCheckBox>(IDC_INCLUDE_PRODUCED), true, this,
        [this](int column) { OnColumnClick(column); }, [this] { OnProduce(); }, [this] { FillList(); });
    return true;
}

bool CVRApplicantMailMergePage::OnSetActive()
{
    if (!CVRBaseApplicantPage::OnSetActive())
        return false;
    FillList();
    return true;
}

void CVRApplicantMailMergePage::FillList()
{
    if (!m_pList || !m_pApplicant)
        return;
    const auto* box = GetDlgItem<QCheckBox>(IDC_INCLUDE_PRODUCED);
    CVRActionFilter filter = VRLetterLists::PageFilter(m_pApplicant->ApplicantID, m_pApplicant->VacancyRef,
                                                       box && box->isChecked());
    filter.SortColumns = m_sortColumns;
    filter.Ascending = m_bAscending;
    VRLetterLists::FillPage(m_pList, filter, false);
}

void CVRApplicantMailMergePage::OnColumnClick(int column)
{
    if (column < 0 || column >= int(std::size(kApplicantLetterSortCodes)))
        return;
    CVRActionFilter sort;
    sort.Ascending = m_bAscending;
    VRLetterLists::SortOnColumn(sort, kApplicantLetterSortCodes[column], column, g_lastApplicantLetterColumn);
    m_sortColumns = sort.SortColumns;
    m_bAscending = sort.Ascending;
    FillList();
}

void CVRApplicantMailMergePage::OnProduce()
{
    const int row = m_pList ? m_pList->GetSelectedRow() : -1;
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Please select a line."), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CRecruitmentRules rules;
    CVRApplicantAction action;
    if (!rules.LoadApplicantAction(long(m_pList->GetRowData(row)), action))
        return;
    CVRMailMergeOperationDoc::StartOperation({{action.DocTemplate, action.ApplicantID, action.ID}});
}

void CVRApplicantMailMergePage::OnDelete()
{
    const int row = m_pList ? m_pList->GetSelectedRow() : -1;
    if (row < 0) {
        AfxMessageBox(QStringLiteral("Please select a line."), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (VRLetterLists::DeleteLetters(m_pList, {long(m_pList->GetRowData(row))}, View()))
        FillList();
}
