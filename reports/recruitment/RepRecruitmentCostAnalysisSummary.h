#pragma once

#include "RepTrainingCostAnalysisSummary.h"

// "Recruitment Analysis Code Summary Report": the training report's twin over the vacancy
// and applicant costs, with optional dates ("<< ALL >>" when empty) and currency amounts.
class CRepRecruitmentCostAnalysisSummary : public CRepTrainingCostAnalysisSummary
{
    Q_OBJECT
public:
    enum : int
    {
        IDD = 485
    };

    explicit CRepRecruitmentCostAnalysisSummary(QWidget* parent = nullptr);

protected:
    QStringList CostTables() const override;
    QString Amount(double amount) const override;
    QString PeriodCriteria() const override;
};
