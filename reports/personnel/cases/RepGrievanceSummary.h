/*
 * Ties the case counting writer to the grievance table, date column and count titles under form
 * 299.
 */
#pragma once

#include "CaseSummaryReport.h"

// "Grievance Summary Report".
class CRepGrievanceSummary : public CCaseSummaryReport
{
    Q_OBJECT
public:
    enum : int
    {
        IDD = 299
    };
    explicit CRepGrievanceSummary(QWidget* parent = nullptr)
        : CCaseSummaryReport(IDD, CaseReportTexts::Grievance(), parent)
    {
    }
};
