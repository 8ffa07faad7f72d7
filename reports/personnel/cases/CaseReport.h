#pragma once

#include "CaseReportTexts.h"
#include "ReportView.h"

// The disciplinary or grievance report: every case dated within the period for the
// employees of a department and location that the user may see, one line per case grouped
// by employee, each followed by its free texts wrapped under their labels.
class CCaseReport : public CReportView
{
    Q_OBJECT
public:
    enum : int
    {
        IDC_INCLUDE_LEAVERS = 1391
    };

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

protected:
    CCaseReport(int formId, const CaseReportTexts& texts, QWidget* parent = nullptr);

private:
    void WriteReport(CPrintInfo* pInfo);
    const CaseReportTexts& m_texts;
};
