/*
 * Maps the five columns of StandardCourse_CourseAction to members, one row being one course-level
 * action.
 */
#include "StandardActionCourseSet.h"

CStandardActionCourseSet::CStandardActionCourseSet(CDatabase* database) : CBaseSet(database)
{
    // Must equal the number of RFX calls in DoFieldExchange.
    m_nFields = 5;
}

QString CStandardActionCourseSet::GetDefaultSQL()
{
    return QStringLiteral("[StandardCourse_CourseAction]");
}

void CStandardActionCourseSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[StandardCourseActionID]", m_StandardCourseActionID);
    RFX_Text(pFX, "[CourseCode]", m_CourseCode);
    RFX_Text(pFX, "[CourseAction]", m_CourseAction);
    RFX_Long(pFX, "[Days]", m_Days);
    RFX_Text(pFX, "[EventType]", m_EventType);
}
