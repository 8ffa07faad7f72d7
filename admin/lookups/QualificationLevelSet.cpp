/*
 * Maps the code and description of [v-qualificationlevel] to a recordset.
 */
#include "QualificationLevelSet.h"

CQualificationLevelSet::CQualificationLevelSet(CDatabase* database) : CBaseSet(database)
{
    // Must equal the number of RFX calls below.
    m_nFields = 2;
}

QString CQualificationLevelSet::GetDefaultSQL()
{
    return QStringLiteral("[v-qualificationlevel]");
}

void CQualificationLevelSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[Description]", m_Description);
    RFX_Text(pFX, "[QualCode]", m_QualCode);
}
