#pragma once

#include "CaseView.h"

// The disciplinary or grievance summary: the number of cases dated within the period for
// the company, or per department or location with each group's share. Every case counts:
// no department, location or access condition.
class CCaseSummaryReport : public CCaseView
{
protected:
    using CCaseView::CCaseView;
    void WriteReport(CPrintInfo* pInfo) override;
};
