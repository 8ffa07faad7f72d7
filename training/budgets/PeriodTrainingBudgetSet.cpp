/*
 * Binds the five columns of a budget's period rows, the budget's key being repeated in each row.
 */
#include "PeriodTrainingBudgetSet.h"

CPeriodTrainingBudgetSet::CPeriodTrainingBudgetSet(CDatabase* database) : CBaseSet(database)
{
    // Must equal the number of RFX calls in DoFieldExchange.
    m_nFields = 5;
}

QString CPeriodTrainingBudgetSet::GetDefaultSQL()
{
    return QStringLiteral("[Period_TrainingBudget]");
}

void CPeriodTrainingBudgetSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[BudgetHolder]", m_BudgetHolder);
    RFX_Text(pFX, "[BudgetType]", m_BudgetType);
    RFX_Text(pFX, "[BudgetYear]", m_BudgetYear);
    RFX_Long(pFX, "[period]", m_Period);
    RFX_Double(pFX, "[Amount]", m_Amount);
}
