/*
 * Holds one row of a grouped employee count, binding the employment type and then its number of
 * employees.
 */
#include "EmpSummarySet.h"

CEmpSummarySet::CEmpSummarySet(CDatabase* database) : CBaseSet(database)
{
    m_nFields = 2;
}

QString CEmpSummarySet::GetDefaultSQL()
{
    return QStringLiteral("[Employee]");
}

void CEmpSummarySet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[employtype]", m_employtype);
    RFX_Long(pFX, "[EmpNumber]", m_EmpNumber);
}
