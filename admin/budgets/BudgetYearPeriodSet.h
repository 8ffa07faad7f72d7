#pragma once

#include "BaseSet.h"

// The periods of the budget years (ValidBudgetYearPeriod), each stored by its end date;
// a period starts the day after the one before it, the first on the year's start date.
class CBudgetYearPeriodSet : public CBaseSet
{
public:
    explicit CBudgetYearPeriodSet(CDatabase* database = nullptr);
    QString m_BudgetYear;
    long m_Period = 0;
    QString m_EndDate; // stored form
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
