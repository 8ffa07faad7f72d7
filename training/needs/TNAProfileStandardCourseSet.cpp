/*
 * Maps one membership row, a profile's name and a need's name, to two members.
 */
#include "TNAProfileStandardCourseSet.h"

CTNAProfileStandardCourseSet::CTNAProfileStandardCourseSet(CDatabase* database) : CBaseSet(database)
{
    // Has to match the two RFX calls below.
    m_nFields = 2;
}

QString CTNAProfileStandardCourseSet::GetDefaultSQL()
{
    return QStringLiteral("[TNAProfile_StandardTrainingNeed]");
}

void CTNAProfileStandardCourseSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[TNAProfile]", m_TNAProfile);
    RFX_Text(pFX, "[TrainingNeed]", m_TrainingNeed);
}
