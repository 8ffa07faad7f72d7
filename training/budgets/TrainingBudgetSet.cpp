/*
 * Binds the four columns of a training budget row to the set's members, for reading and writing
 * alike.
 */
#include "TrainingBudgetSet.h"

#include "RfxHelpers.h"

CTrainingBudgetSet::CTrainingBudgetSet(CDatabase* database) : CBaseSet(database)
{
    // Must equal the number of RFX calls in DoFieldExchange.
    m_nFields = 4;
}

QString CTrainingBudgetSet::GetDefaultSQL()
{
    return QStringLiteral("TrainingBudget");
}

void CTrainingBudgetSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[BudgetHolder]", m_BudgetHolder);
    RFX_Text(pFX, "[BudgetType]", m_BudgetType);
    RFX_Text(pFX, "[BudgetYear]", m_BudgetYear);
    RFX_Double(pFX, "[TrainingBudget]", m_TrainingBudget);
}
