/*
 * Ties the case counting writer to the disciplinary table, date column and count titles under form
 * 300.
 */
#pragma once

#include "CaseSummaryReport.h"

// "Disciplinary Summary Report".
class CRepDisciplinarySummary : public CCaseSummaryReport
{
    Q_OBJECT
public:
    enum : int
    {
        IDD = 300
    };
    explicit CRepDisciplinarySummary(QWidget* parent = nullptr)
        : CCaseSummaryReport(IDD, CaseReportTexts::Disciplinary(), parent)
    {
    }
};
