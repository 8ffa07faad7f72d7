/*
 * Exchanges six check boxes with their members, which BuildStatement in CCourseSelectSheet turns
 * into conditions on status and type; leaving a whole group unticked yields no statement.
 */
#include "CourseSelectAdvancedPage.h"

#include "Exchange.h"

CCourseSelectAdvancedPage::CCourseSelectAdvancedPage() : CPropertyPage(IDD) {}

void CCourseSelectAdvancedPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_CheckBox(pDX, IDC_AD_HOC, m_bAdHoc);
    DDX_CheckBox(pDX, IDC_CANCELLED, m_bCancelled);
    DDX_CheckBox(pDX, IDC_COMPLETED, m_bCompleted);
    DDX_CheckBox(pDX, IDC_CONFERENCE, m_bConference);
    DDX_CheckBox(pDX, IDC_SCHEDULED, m_bScheduled);
    DDX_CheckBox(pDX, IDC_STANDARD, m_bStandard);
}
