#pragma once

#include "ReportView.h"

// "Leaver Analysis Summary Report": the employees who left within the period counted per
// leaving reason, per department or location when asked, then for the company. Every
// leaver counts: no access condition.
class CRepLeaverSummary : public CReportView
{
    Q_OBJECT
public:
    explicit CRepLeaverSummary(QWidget* parent = nullptr);
    enum : int
    {
        IDD = 298
    };

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

private:
    void WriteReport(CPrintInfo* pInfo);
    QString Selection() const;
};
