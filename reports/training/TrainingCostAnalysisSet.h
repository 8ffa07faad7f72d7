#pragma once

#include "BaseSet.h"

// The training costs of diaried courses and delegate places by analysis codes: the two
// codes and a cost (a sum, in the report's statement), bound by position.
class CTrainingCostAnalysisSet : public CBaseSet
{
public:
    explicit CTrainingCostAnalysisSet(CDatabase* database = nullptr);

    QString m_AnalysisCode1;
    QString m_AnalysisCode2;
    double m_Cost = 0;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
