/*
 * Maps one catalogue row to three members for reading and writing.
 */
#include "StandardTrainingNeedSet.h"

CStandardTrainingNeedSet::CStandardTrainingNeedSet(CDatabase* database) : CBaseSet(database)
{
    // Has to equal the number of RFX calls in DoFieldExchange, here three.
    m_nFields = 3;
}

QString CStandardTrainingNeedSet::GetDefaultSQL()
{
    return QStringLiteral("ValidStandardTrainingNeed");
}

void CStandardTrainingNeedSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[TrainingNeed]", m_TrainingNeed);
    RFX_Text(pFX, "[CourseCode]", m_CourseCode);
    RFX_Bool(pFX, "[InUse]", m_InUse);
}
