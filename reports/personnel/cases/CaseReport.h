#pragma once

#include "CaseView.h"

// The disciplinary or grievance report: every case dated within the period for the
// employees of a department and location that the user may see, one line per case grouped
// by employee, each followed by its free texts wrapped under their labels.
class CCaseReport : public CCaseView
{
protected:
    using CCaseView::CCaseView;
    void WriteReport(CPrintInfo* pInfo) override;
};
