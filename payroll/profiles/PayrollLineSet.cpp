/*
 * Maps the four columns of [v-ProfileLines] to members; m_nFields must equal the number of RFX
 * calls in DoFieldExchange.
 */
#include "PayrollLineSet.h"

CPayrollLineSet::CPayrollLineSet(CDatabase* database) : CBaseSet(database)
{
    m_nFields = 4;
}

QString CPayrollLineSet::GetDefaultSQL()
{
    return QStringLiteral("[v-ProfileLines]");
}

void CPayrollLineSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[Name]", m_Name);
    RFX_Text(pFX, "[Category]", m_Category);
    RFX_Text(pFX, "[Field]", m_Field);
    RFX_Long(pFX, "[Order]", m_Order);
}
