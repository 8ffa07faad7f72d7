/*
 * Sets up the shared cost list for a delegate's place and passes changes on to the course's
 * window.
 */
#include "PlaceCostsPage.h"

#include "CourseDoc.h"
#include "CourseRecordWindows.h"
#include "PlaceDoc.h"
#include "PlaceRecordWindows.h"

CPlaceCostsPage::CPlaceCostsPage()
    : CCostListPage(IDD, QStringLiteral("DelegatePlace_Cost"), QStringLiteral("DelegateCostID"))
{
}

void CPlaceCostsPage::Owner(long* courseId, long* empId) const
{
    const CPlaceDoc* doc = PlaceDocOf(this);
    *courseId = doc ? doc->m_nCourseID : 0;
    *empId = doc ? doc->m_nEmpID : 0;
}

void CPlaceCostsPage::ShowTotals()
{
    SetDlgItemText(IDC_DELEGATE_TOTAL, Amount(m_dListedTotal));
}

void CPlaceCostsPage::CostsChanged()
{
    // Only an already open course window is refreshed; a closed one is not opened for it.
    long courseId = 0;
    long empId = 0;
    Owner(&courseId, &empId);
    if (CCourseDoc* course = FindOpenCourseDoc(courseId))
        course->RefreshCosts();
}
