/*
 * Supplies the vacancy side of the shared search page: its criteria, its query and the window a
 * hit opens. The exchange moves the controls into the members, FillFilter copies the members and
 * the sort into a filter, and Search runs that filter and passes each vacancy to AddRow. The cells
 * there follow the order of the columns named in the constructor, and SortCodeOf relies on the
 * same order.
 */
#include "VRVacancySearchMainPage.h"

#include "DeptSet.h"
#include "LocSet.h"
#include "LookupCombo.h"
#include "RecruitmentRules.h"
#include "RecruitmentViews.h"
#include "StandardExchange.h"
#include "TabSet.h"
#include "VRVacancyFilter.h"

namespace {

const QString kVRSearchAll = QStringLiteral("<<ALL>>");

// The codes of the set with "<<ALL>>" at the top.
void FillVacancyCriterion(CLookupCombo* combo, CRecordset& set, const QString* code, const QString& sql)
{
    if (!combo)
        return;
    combo->FillFromRecordset(set, code, -1, sql, false, true);
    BindNoColumn(combo);
    // Inserted after the fill, so that it stands at index 0 above the codes.
    combo->insertItem(0, kVRSearchAll);
}

} // namespace

// Shared by all pages of this class through the reference given to the base; -1 matches no column,
// so no heading counts as clicked yet.
int CVRVacancySearchMainPage::s_nLastClickedColumn = -1;

CVRVacancySearchMainPage::CVRVacancySearchMainPage()
    : CVRSearchPage(IDD, QStringLiteral("#70#Reference,#100#Post,#100#Location,#100#Department,#70#Status,"),
                    5, s_nLastClickedColumn)
{
}

bool CVRVacancySearchMainPage::OnInitDialog()
{
    CTabSet posts;
    FillVacancyCriterion(GetDlgItem<CLookupCombo>(IDC_POST), posts, &posts.m_keyfield,
                         QStringLiteral("SELECT [keyfield] FROM [v-position] WHERE [InUse] = TRUE"));
    if (auto* statuses = GetDlgItem<CLookupCombo>(IDC_STATUS))
        statuses->FillFromArray(
            {kVRSearchAll, QStringLiteral("CLOSED"), QStringLiteral("OPEN"), QStringLiteral("SUSPENDED")},
            false);
    CLocSet locations;
    locations.m_strFilter = QStringLiteral("[InUse] = TRUE");
    FillVacancyCriterion(GetDlgItem<CLookupCombo>(IDC_LOCATION), locations, &locations.m_LocCode, QString());
    CDeptSet departments;
    departments.m_strFilter = QStringLiteral("[InUse] = TRUE");
    FillVacancyCriterion(GetDlgItem<CLookupCombo>(IDC_DEPARTMENT), departments, &departments.m_DeptCode,
                         QString());
    // The base comes last, so that an exact-match exchange started there finds the combos already
    // filled.
    return CVRSearchPage::OnInitDialog();
}

void CVRVacancySearchMainPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_REFERENCE, m_strReference);
    DDX_CBStringExact(pDX, IDC_POST, m_strPost);
    DDX_CBStringExact(pDX, IDC_STATUS, m_strStatus);
    DDX_CBStringExact(pDX, IDC_LOCATION, m_strLocation);
    DDX_CBStringExact(pDX, IDC_DEPARTMENT, m_strDepartment);
}

void CVRVacancySearchMainPage::FillFilter(CVRVacancyFilter& filter) const
{
    // The choices go in as shown, "<<ALL>>" included; nothing here turns it into an empty
    // criterion.
    filter.SetRefPrefix(m_strReference);
    filter.SetPost(m_strPost);
    filter.SetStatus(m_strStatus);
    filter.SetLocation(m_strLocation);
    filter.SetDepartment(m_strDepartment);
    filter.SetSort(m_nSortCode, m_bAscending);
}

void CVRVacancySearchMainPage::Search()
{
    CVRVacancyFilter filter;
    FillFilter(filter);
    CRecruitmentRules rules;
    bool more = rules.OpenVacancySearch(filter);
    // The flag tells whether a further row waits, so the row just read is added even when the flag
    // has turned false: with two hits the second read clears it, and both rows are written.
    while (more) {
        CVRVacancy vacancy;
        rules.NextVacancy(vacancy, more);
        AddRow({vacancy.VacancyRef, vacancy.Post, vacancy.Location, vacancy.Department, vacancy.Status});
    }
}

int CVRVacancySearchMainPage::SortCodeOf(int column) const
{
    // Columns 0 to 4 give codes 1 to 5, so Location (2) gives 3; -1 or 5 gives 0, no sorting.
    return column >= 0 && column <= 4 ? column + 1 : 0;
}

void CVRVacancySearchMainPage::Open(const QString& key)
{
    OpenVacancyWindow(key);
}
