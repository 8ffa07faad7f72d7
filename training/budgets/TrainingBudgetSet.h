#pragma once

#include "BaseSet.h"

// The training budgets (TrainingBudget): what one budget holder may spend on one budget
// type in one budget year. Year, holder and type identify a budget; its periods are the
// rows of Period_TrainingBudget.
class CTrainingBudgetSet : public CBaseSet
{
public:
    explicit CTrainingBudgetSet(CDatabase* database = nullptr);

    QString m_BudgetHolder;
    QString m_BudgetType;
    QString m_BudgetYear;
    double m_TrainingBudget = 0;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
