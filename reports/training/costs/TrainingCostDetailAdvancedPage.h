#pragma once

#include "PropertyPage.h"

// The Training Cost Detail report's Costs page: whether courses without costs are listed.
class CTrainingCostDetailAdvancedPage : public CPropertyPage
{
public:
    CTrainingCostDetailAdvancedPage();

    enum : int
    {
        IDD = 402,
        IDC_NO_COSTS = 1614
    };

    bool m_bShowWithoutCosts = false;

    void DoDataExchange(CDataExchange* pDX) override;
};
