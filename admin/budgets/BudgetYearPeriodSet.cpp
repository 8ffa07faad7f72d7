/*
 * Maps a row of budget year periods to members; the field count in the constructor must match the
 * number of columns exchanged.
 */
#include "BudgetYearPeriodSet.h"

#include "RfxHelpers.h"

CBudgetYearPeriodSet::CBudgetYearPeriodSet(CDatabase* database) : CBaseSet(database)
{
    m_nFields = 3;
}

QString CBudgetYearPeriodSet::GetDefaultSQL()
{
    return QStringLiteral("ValidBudgetYearPeriod");
}

void CBudgetYearPeriodSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[BudgetYear]", m_BudgetYear);
    RFX_Long(pFX, "[Period]", m_Period);
    RFX_DateText(pFX, "[EndDate]", m_EndDate);
}
