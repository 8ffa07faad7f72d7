/*
 * Moves five check boxes to and from their members and applies no rule of its own, so any
 * combination of ticks is accepted.
 */
#include "CourseSelectBookingPage.h"

#include "Exchange.h"

CCourseSelectBookingPage::CCourseSelectBookingPage() : CPropertyPage(IDD) {}

void CCourseSelectBookingPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_CheckBox(pDX, IDC_OVER_BOOKED, m_bOverBooked);
    DDX_CheckBox(pDX, IDC_UNDER_BOOKED, m_bUnderBooked);
    DDX_CheckBox(pDX, IDC_ZERO_MAXIMUM, m_bExcludeZeroMaximum);
    DDX_CheckBox(pDX, IDC_ZERO_MINIMUM, m_bExcludeZeroMinimum);
    DDX_CheckBox(pDX, IDC_OTHER, m_bOther);
}
