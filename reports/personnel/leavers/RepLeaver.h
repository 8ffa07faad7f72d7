#pragma once

#include "ReportView.h"

// "Leaver Analysis Report": the employees of a department and location who left within the
// period, in the order of their leaving dates, with start date, leaving date and reason.
class CRepLeaver : public CReportView
{
    Q_OBJECT
public:
    explicit CRepLeaver(QWidget* parent = nullptr);
    enum : int
    {
        IDD = 235
    };

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

private:
    void WriteReport(CPrintInfo* pInfo);
};
