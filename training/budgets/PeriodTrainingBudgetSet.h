#pragma once

#include "BaseSet.h"

// The amount of a training budget (holder, type, year) falling in one period of the year.
class CPeriodTrainingBudgetSet : public CBaseSet
{
public:
    explicit CPeriodTrainingBudgetSet(CDatabase* database = nullptr);

    QString m_BudgetHolder;
    QString m_BudgetType;
    QString m_BudgetYear;
    long m_Period = 0;
    double m_Amount = 0;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
