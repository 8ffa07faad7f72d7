#pragma once

#include "AbsenceSummaryView.h"

// "Absence Summary by Reason": the period's absence days per reason, optionally broken down
// by department or location (each reason with its subtotal), then the company's days per
// department or location.
class CRepAbsenceSummaryReason : public CAbsenceSummaryView
{
    Q_OBJECT
public:
    explicit CRepAbsenceSummaryReason(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 291,
        // The breakdown: none, by department, by location.
        IDC_BREAKDOWN_NONE = 1371
    };

    void DoDataExchange(CDataExchange* pDX) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

protected:
    void InitCriteria() override;

private:
    void WriteReport(CPrintInfo* pInfo);
    void WriteBrokenDown(bool leavers);
    void WriteCompanyGroups(bool leavers);
};
