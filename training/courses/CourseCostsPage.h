#pragma once

#include "CostListPage.h"

// The course's Costs page: the course-level costs, their total, the total of every
// delegate-level cost of the course and the two together.
class CCourseCostsPage : public CCostListPage
{
public:
    CCourseCostsPage();

    enum : int
    {
        IDD = 321,
        IDC_COURSE_TOTAL = 1487,
        IDC_TOTAL = 1488,
    };

    void ShowTotals() override;

protected:
    void Owner(long* courseId, long* empId) const override;
};
