/*
 * Binds the two columns of a document group, matching the field count of 2.
 */
#include "DocSet.h"

CDocSet::CDocSet(CDatabase* database) : CBaseSet(database)
{
    m_nFields = 2;
}

QString CDocSet::GetDefaultSQL()
{
    return QStringLiteral("[v-doccat]");
}

void CDocSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[DocCat]", m_DocCat);
    RFX_Bool(pFX, "[InUse]", m_InUse);
}
