#pragma once

#include "ReportView.h"

// "Benefits List": every employee benefit that starts within the period (either bound may
// be left open), for a department and location, with its number and annual value. Later
// pages carry the short header; an export has no page breaks.
class CRepBen : public CReportView
{
    Q_OBJECT
public:
    explicit CRepBen(QWidget* parent = nullptr);
    enum : int
    {
        IDD = 252,
        IDC_INCLUDE_LEAVERS = 1149
    };

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

private:
    void WriteReport(CPrintInfo* pInfo);
};
