/*
 * Reads a single sum a row into m_Cost; one field is declared and one exchanged.
 */
#include "BudgetCostSumSet.h"

CBudgetCostSumSet::CBudgetCostSumSet(CDatabase* database) : CBaseSet(database)
{
    m_nFields = 1;
}

QString CBudgetCostSumSet::GetDefaultSQL()
{
    return QStringLiteral("[DiariedCourse_Cost]");
}

void CBudgetCostSumSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Double(pFX, "[Cost]", m_Cost);
}
