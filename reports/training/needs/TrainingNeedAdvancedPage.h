#pragma once

#include "PropertyPage.h"

// The Training Needs report's Advanced page: completed needs, outstanding needs or both.
class CTrainingNeedAdvancedPage : public CPropertyPage
{
public:
    CTrainingNeedAdvancedPage();

    enum : int
    {
        IDD = 400,
        IDC_COMPLETED = 1427,
        IDC_OUTSTANDING = 1612
    };

    bool m_bShowCompleted = false;
    bool m_bShowOutstanding = true;

    void DoDataExchange(CDataExchange* pDX) override;
};
