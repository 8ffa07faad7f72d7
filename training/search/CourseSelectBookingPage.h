#pragma once

#include "PropertyPage.h"

// The course criteria's Booking page, read by the course reports only: which courses to show
// by how full they are, and which place limits leave a course out.
class CCourseSelectBookingPage : public CPropertyPage
{
public:
    CCourseSelectBookingPage();

    enum : int
    {
        IDD = 140,
        IDC_OVER_BOOKED = 150,
        IDC_UNDER_BOOKED = 149,
        IDC_ZERO_MAXIMUM = 152,
        IDC_ZERO_MINIMUM = 153,
        IDC_OTHER = 151,
    };

    bool m_bOverBooked = true;
    bool m_bUnderBooked = true;
    bool m_bExcludeZeroMaximum = false;
    bool m_bExcludeZeroMinimum = false;
    bool m_bOther = true;

    void DoDataExchange(CDataExchange* pDX) override;
};
