#pragma once

#include "CaseReportTexts.h"
#include "ReportView.h"

// The disciplinary or grievance summary: the number of cases dated within the period for
// the company, or per department or location with each group's share. Every case counts:
// no department, location or access condition.
class CCaseSummaryReport : public CReportView
{
    Q_OBJECT
public:
    enum : int
    {
        IDC_INCLUDE_LEAVERS = 1391
    };

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

protected:
    CCaseSummaryReport(int formId, const CaseReportTexts& texts, QWidget* parent = nullptr);

private:
    void WriteReport(CPrintInfo* pInfo);
    const CaseReportTexts& m_texts;
};
