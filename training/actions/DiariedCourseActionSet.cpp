/*
 * Maps one row of the course action table to members and makes ids for new rows. The constructor's
 * course flag fixes the column count that the field exchange must then match, so the two change
 * together.
 */
#include "DiariedCourseActionSet.h"

#include "NextKey.h"
#include "RfxHelpers.h"

CDiariedCourseActionSet::CDiariedCourseActionSet(CDatabase* database, bool withCourse)
    : CBaseSet(database), m_withCourse(withCourse)
{
    // Seven columns are bound at all times and two more with the course: the memo call takes
    // m_NotesColumn, not a column of its own, so it is not counted.
    m_nFields = withCourse ? 9 : 7;
}

QString CDiariedCourseActionSet::GetDefaultSQL()
{
    return QStringLiteral("[DiariedCourse_CourseAction]");
}

void CDiariedCourseActionSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[DiariedCourseActionID]", m_DiariedCourseActionID);
    RFX_Long(pFX, "[DiariedCourseID]", m_DiariedCourseID);
    RFX_Bool(pFX, "[Closed]", m_Closed);
    RFX_DateText(pFX, "[ActionDate]", m_ActionDate);
    RFX_DateText(pFX, "[DateClosed]", m_DateClosed);
    RFX_Text(pFX, "[CourseAction]", m_CourseAction);
    RFX_LongBinary(pFX, "[Notes]", m_NotesColumn);
    RFX_MemoText(pFX, m_NotesColumn, m_Notes, this);
    if (m_withCourse) {
        RFX_Text(pFX, "[CourseCode]", m_CourseCode);
        RFX_Text(pFX, "[Description]", m_Description);
    }
}

long GetNextDiariedCourseActionID(CDatabase& db)
{
    long id = -1;
    return CNextKey(db, QStringLiteral("DiariedCourse_CourseAction"), QStringLiteral("DiariedCourseActionID"), 0)
                   .GetNextKey(&id)
               ? id
               : -1;
}
