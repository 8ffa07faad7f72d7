/*
 * Maps a delegate action to members, on request with the delegate's name and the course's code and
 * description, and draws the next key for the table. The default SQL names one table only, so a
 * caller wanting the extra columns opens the set with a query that returns them in the order
 * exchanged here.
 */
#include "DelegateActionSet.h"

#include "NextKey.h"
#include "RfxHelpers.h"

CDelegateActionSet::CDelegateActionSet(CDatabase* database, bool withNames, bool withCourse)
    : CBaseSet(database), m_withNames(withNames), m_withCourse(withCourse)
{
    // Counts the columns bound in DoFieldExchange: 8, 10 with one flag, 12 with both. RFX_MemoText
    // is not counted, as it works on the notes column already bound.
    m_nFields = 8 + (withNames ? 2 : 0) + (withCourse ? 2 : 0);
}

QString CDelegateActionSet::GetDefaultSQL()
{
    return QStringLiteral("[DelegatePlace_DelegateAction]");
}

void CDelegateActionSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[DelegateActionID]", m_DelegateActionID);
    RFX_Long(pFX, "[DiariedCourseID]", m_DiariedCourseID);
    RFX_Long(pFX, "[EmployeeID]", m_EmployeeID);
    RFX_Bool(pFX, "[Closed]", m_Closed);
    RFX_DateText(pFX, "[ActionDate]", m_ActionDate);
    RFX_DateText(pFX, "[DateClosed]", m_DateClosed);
    RFX_Text(pFX, "[DelegateAction]", m_DelegateAction);
    RFX_LongBinary(pFX, "[Notes]", m_NotesColumn);
    RFX_MemoText(pFX, m_NotesColumn, m_Notes, this);
    if (m_withNames) {
        RFX_Text(pFX, "[Surname]", m_Surname);
        RFX_Text(pFX, "[Firstname]", m_Firstname);
    }
    if (m_withCourse) {
        RFX_Text(pFX, "[CourseCode]", m_CourseCode);
        RFX_Text(pFX, "[Description]", m_Description);
    }
}

long GetNextDelegateActionID(CDatabase& db)
{
    // Stays at -1 when no key can be had, which AssignKey recognises as negative.
    long id = -1;
    return CNextKey(db, QStringLiteral("DelegatePlace_DelegateAction"), QStringLiteral("DelegateActionID"), 0)
                   .GetNextKey(&id)
               ? id
               : -1;
}
