#pragma once

#include "CostListPage.h"

// The place's Costs page: the delegate-level costs of the place and their total; a change
// also shows in the course's open window.
class CPlaceCostsPage : public CCostListPage
{
public:
    CPlaceCostsPage();

    enum : int
    {
        IDD = 409
    };

    void ShowTotals() override;

protected:
    void Owner(long* courseId, long* empId) const override;
    void CostsChanged() override;
};
