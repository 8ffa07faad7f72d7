#pragma once

#include "AbsenceSummaryView.h"

// "Absence Summary Report": the period's absence days for the company, per department or
// per location with each group's share of the company total, and optionally every group
// broken down by absence reason followed by the company's days per reason.
class CRepAbsenceSummary : public CAbsenceSummaryView
{
    Q_OBJECT
public:
    explicit CRepAbsenceSummary(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 290,
        IDC_BREAKDOWN = 1370
    };

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

private:
    void WriteReport(CPrintInfo* pInfo);
    void WriteBreakdown(bool leavers, float total);
    void WriteReasonTotals(bool leavers, float total);
};
