#pragma once

#include "ReportView.h"

// "Company Car Report": the company cars employees hold now, or with the history option
// every car issued within the period, for a department and location.
class CRepCar : public CReportView
{
    Q_OBJECT
public:
    explicit CRepCar(QWidget* parent = nullptr);
    enum : int
    {
        IDD = 234,
        IDC_HISTORY = 1082,
        IDC_INCLUDE_LEAVERS = 1149
    };

    void DoDataExchange(CDataExchange* pDX) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

protected:
    void InitCriteria() override;

private:
    void EnableHistory();
    void WriteReport(CPrintInfo* pInfo);
};
