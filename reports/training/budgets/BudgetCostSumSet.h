#pragma once

#include "BaseSet.h"

// One sum of training costs a row, bound by position from its user's own statement.
class CBudgetCostSumSet : public CBaseSet
{
public:
    explicit CBudgetCostSumSet(CDatabase* database = nullptr);

    double m_Cost = 0;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
