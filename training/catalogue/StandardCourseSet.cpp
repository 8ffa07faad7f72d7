/*
 * Binds the columns of ValidStandardCourse to the members of a snapshot set.
 */
#include "StandardCourseSet.h"

CStandardCourseSet::CStandardCourseSet(CDatabase* database) : CBaseSet(database)
{
    // Must equal the number of RFX calls in DoFieldExchange, so a column added there raises it
    // too.
    m_nFields = 7;
    m_nDefaultType = snapshot;
}

QString CStandardCourseSet::GetDefaultSQL()
{
    return QStringLiteral("[ValidStandardCourse]");
}

void CStandardCourseSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[CourseCode]", m_CourseCode);
    RFX_Text(pFX, "[Description]", m_Description);
    RFX_Bool(pFX, "[Internal]", m_Internal);
    RFX_Text(pFX, "[Provider]", m_Provider);
    RFX_Text(pFX, "[TrainerName]", m_TrainerName);
    RFX_Single(pFX, "[Duration]", m_Duration);
    RFX_Bool(pFX, "[InUse]", m_InUse);
}
