/*
 * Binds a shift row of [v-shift] to three members; m_nFields has to match the number of RFX calls.
 */
#include "ShiftSet.h"

CShiftSet::CShiftSet(CDatabase* database) : CBaseSet(database)
{
    m_nFields = 3;
}

QString CShiftSet::GetDefaultSQL()
{
    return QStringLiteral("[v-shift]");
}

void CShiftSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[ShiftCode]", m_ShiftCode);
    RFX_Text(pFX, "[Description]", m_Description);
    RFX_Bool(pFX, "[InUse]", m_InUse);
}
