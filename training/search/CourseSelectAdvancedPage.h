#pragma once

#include "PropertyPage.h"

// The course criteria's Advanced page: which course types and which statuses are wanted.
class CCourseSelectAdvancedPage : public CPropertyPage
{
public:
    CCourseSelectAdvancedPage();

    enum : int
    {
        IDD = 357,
        IDC_AD_HOC = 1172,
        IDC_CANCELLED = 1425,
        IDC_COMPLETED = 1427,
        IDC_CONFERENCE = 1171,
        IDC_SCHEDULED = 1426,
        IDC_STANDARD = 1059,
    };

    bool m_bAdHoc = true;
    bool m_bCancelled = true;
    bool m_bCompleted = true;
    bool m_bConference = true;
    bool m_bScheduled = true;
    bool m_bStandard = true;

    void DoDataExchange(CDataExchange* pDX) override;
};
