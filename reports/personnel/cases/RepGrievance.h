/*
 * Ties the detailed case writer to the grievance table, columns and labels under form 296.
 */
#pragma once

#include "CaseReport.h"

// "Grievance Report".
class CRepGrievance : public CCaseReport
{
    Q_OBJECT
public:
    enum : int
    {
        IDD = 296
    };
    explicit CRepGrievance(QWidget* parent = nullptr) : CCaseReport(IDD, CaseReportTexts::Grievance(), parent)
    {
    }
};
