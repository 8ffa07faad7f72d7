/*
 * Turns the typed ID, surname and rejected flag into a filter and lists the applicants found,
 * leaving the list, sorting and buttons to CVRSearchPage.
 */
#include "VRApplicantSearchMainPage.h"

#include "Exchange.h"
#include "RecruitmentRules.h"
#include "RecruitmentViews.h"
#include "StandardExchange.h"
#include "VRApplicantFilter.h"

int CVRApplicantSearchMainPage::s_nLastClickedColumn = -1;

CVRApplicantSearchMainPage::CVRApplicantSearchMainPage()
    : CVRSearchPage(IDD, QStringLiteral("#70#ID,#150#Vacancy,#150#Name,#70#Status,"), 3, s_nLastClickedColumn)
{
}

void CVRApplicantSearchMainPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_ID, m_strID);
    DDX_Text(pDX, IDC_SURNAME, m_strSurname);
    DDX_CheckBox(pDX, IDC_INCLUDE_REJECTED, m_bIncludeRejected);
}

void CVRApplicantSearchMainPage::FillFilter(CVRApplicantFilter& filter) const
{
    filter.SetSurnamePrefix(m_strSurname);
    filter.SetIncludeRejected(m_bIncludeRejected);
    // Text that is not a whole number, such as "12a", is ignored as an ID. A valid number turns
    // rejected applicants on after the check box was applied, so it wins.
    bool number = false;
    const long id = m_strID.trimmed().toLong(&number);
    if (number) {
        filter.SetApplicantID(id);
        filter.SetIncludeRejected(true);
    }
    filter.SetSort(m_nSortCode, m_bAscending);
}

void CVRApplicantSearchMainPage::Search()
{
    CVRApplicantFilter filter;
    FillFilter(filter);
    CRecruitmentRules rules;
    bool more = rules.OpenApplicantSearch(filter);
    // NextApplicant fills one applicant and updates more, which is what ends the loop.
    while (more) {
        CVRApplicant applicant;
        rules.NextApplicant(applicant, more);
        AddRow({QString::number(applicant.ApplicantID),
                QStringLiteral("%1 (%2)").arg(applicant.VacancyRef, applicant.Post),
                applicant.GetDisplayName(), applicant.GetStatusText()});
    }
}

int CVRApplicantSearchMainPage::SortCodeOf(int column) const
{
    // Columns 0 to 3 give sort codes 1 to 4; others give 0.
    return column >= 0 && column <= 3 ? column + 1 : 0;
}

void CVRApplicantSearchMainPage::Open(const QString& key)
{
    OpenApplicantWindow(key.toLong());
}
