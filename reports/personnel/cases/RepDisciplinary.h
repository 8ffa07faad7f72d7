/*
 * Ties the detailed case writer to the disciplinary table, columns and labels under form 297.
 */
#pragma once

#include "CaseReport.h"

// "Disciplinary Report".
class CRepDisciplinary : public CCaseReport
{
    Q_OBJECT
public:
    enum : int
    {
        IDD = 297
    };
    explicit CRepDisciplinary(QWidget* parent = nullptr)
        : CCaseReport(IDD, CaseReportTexts::Disciplinary(), parent)
    {
    }
};
