#pragma once

#include "BaseSet.h"

// The budget years (ValidBudgetYear): a named span of dates cut into periods. The end date
// and the number of periods follow the periods (ValidBudgetYearPeriod).
class CBudgetYearSet : public CBaseSet
{
public:
    explicit CBudgetYearSet(CDatabase* database = nullptr);
    QString m_BudgetYear;
    long m_Periods = 0;
    QString m_StartDate; // stored form, empty for none
    QString m_EndDate;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};

// False while training budgets name the year, after saying so when tell is set: such a
// year can no longer change. False too when that cannot be found out.
bool CanChangeBudgetYear(const QString& year, bool tell);
