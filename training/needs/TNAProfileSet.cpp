/*
 * Maps one profile row to its name and in-use flag.
 */
#include "TNAProfileSet.h"

CTNAProfileSet::CTNAProfileSet(CDatabase* database) : CBaseSet(database)
{
    // Has to match the two RFX calls below.
    m_nFields = 2;
}

QString CTNAProfileSet::GetDefaultSQL()
{
    return QStringLiteral("[ValidTNAProfile]");
}

void CTNAProfileSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[TNAProfile]", m_TNAProfile);
    RFX_Bool(pFX, "[InUse]", m_InUse);
}
