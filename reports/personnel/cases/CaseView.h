#pragma once

#include "CaseReportTexts.h"
#include "ReportView.h"

// What the case reports and their summaries share: their texts, the leavers box, the
// count-report page rule and the period's cases joined to their employees.
class CCaseView : public CReportView
{
public:
    enum : int
    {
        IDC_INCLUDE_LEAVERS = 1391
    };

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

protected:
    CCaseView(int formId, const CaseReportTexts& texts, QWidget* parent = nullptr);

    virtual void WriteReport(CPrintInfo* pInfo) = 0;
    // " FROM" the cases dated in the period with their employees, leavers (those who left by
    // the period's end) left out unless included; only employees the user may see.
    QString CasesInPeriod(bool includeLeavers) const;

    const CaseReportTexts& m_texts;
};
