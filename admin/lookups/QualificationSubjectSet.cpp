/*
 * Maps the code and description of [v-qualsubjects] to a recordset.
 */
#include "QualificationSubjectSet.h"

CQualificationSubjectSet::CQualificationSubjectSet(CDatabase* database) : CBaseSet(database)
{
    // Must equal the number of RFX calls below.
    m_nFields = 2;
}

QString CQualificationSubjectSet::GetDefaultSQL()
{
    return QStringLiteral("[v-qualsubjects]");
}

void CQualificationSubjectSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[Description]", m_Description);
    RFX_Text(pFX, "[SubjectCode]", m_SubjectCode);
}
