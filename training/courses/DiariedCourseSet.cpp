/*
 * Binds a row of the course table to members and stores a new course together with its actions.
 * The same field exchange serves reading and writing, and the two long texts pass through a binary
 * column and then a string. UpdateAndCreateActions first stores the pending row, then reads the
 * standard actions filed under its course code and adds a dated copy of each to the new course.
 */
#include "DiariedCourseSet.h"

#include "CourseDates.h"
#include "DBException.h"
#include "DiariedCourseActionSet.h"
#include "NewRowStore.h"
#include "RfxHelpers.h"
#include "StandardActionCourseSet.h"

CDiariedCourseSet::CDiariedCourseSet(CDatabase* database) : CBaseSet(database)
{
    // Must equal the number of columns bound in DoFieldExchange: 15, since the two RFX_MemoText
    // calls work on the column just before them and add none.
    m_nFields = 15;
}

QString CDiariedCourseSet::GetDefaultSQL()
{
    return QStringLiteral("[DiariedCourse]");
}

void CDiariedCourseSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[DiariedCourseID]", m_DiariedCourseID);
    RFX_Text(pFX, "[CourseCode]", m_CourseCode);
    RFX_Text(pFX, "[Description]", m_Description);
    RFX_DateText(pFX, "[StartDate]", m_StartDate);
    RFX_DateText(pFX, "[EndDate]", m_EndDate);
    RFX_Single(pFX, "[Duration]", m_Duration);
    RFX_Bool(pFX, "[Internal]", m_Internal);
    RFX_Text(pFX, "[Provider]", m_Provider);
    RFX_Text(pFX, "[TrainerName]", m_TrainerName);
    RFX_Int(pFX, "[MaximumPlaces]", m_MaximumPlaces);
    RFX_Int(pFX, "[MinimumPlaces]", m_MinimumPlaces);
    RFX_LongBinary(pFX, "[Location]", m_LocationColumn);
    RFX_MemoText(pFX, m_LocationColumn, m_Location, this);
    RFX_Text(pFX, "[Status]", m_Status);
    RFX_LongBinary(pFX, "[Notes]", m_NotesColumn);
    RFX_MemoText(pFX, m_NotesColumn, m_Notes, this);
    RFX_Text(pFX, "[Type]", m_Type);
}

bool CDiariedCourseSet::UpdateAndCreateActions(bool* rowRefused)
{
    *rowRefused = true;
    if (!StoreNewRow(*this, &m_refusal))
        return false;
    *rowRefused = false;

    // The new row is the current one: its own key, not whichever row sorts last.
    const long courseId = m_DiariedCourseID;
    const QString start = m_StartDate;
    CStandardActionCourseSet standard(m_pDatabase);
    standard.m_params = {m_CourseCode};
    // A course code without standard actions opens an empty set, so the loop adds nothing and this
    // does not count as a failure.
    if (!OpenSet(QStringLiteral("[StandardCourse_CourseAction] WHERE [CourseCode] = ? ORDER BY [Days]"),
                 &standard, snapshot, readOnly))
        return false;
    CDiariedCourseActionSet actions(m_pDatabase);
    if (!OpenSet(QStringLiteral("[DiariedCourse_CourseAction] WHERE [DiariedCourseID] = %1").arg(courseId),
                 &actions))
        return false;
    try {
        for (; !standard.IsEOF(); standard.MoveNext()) {
            // Every action takes its own key, asked for after the previous row was stored; a
            // negative key stops the copying.
            const long actionId = GetNextDiariedCourseActionID(*m_pDatabase);
            if (actionId < 0)
                return false;
            actions.AddNew();
            actions.m_DiariedCourseActionID = actionId;
            actions.m_DiariedCourseID = courseId;
            actions.m_CourseAction = standard.m_CourseAction;
            actions.m_ActionDate = StandardActionDate(start, standard.m_Days);
            actions.m_Closed = false;
            actions.Update();
        }
    } catch (const CDBException& e) {
        m_refusal = e.m_strError;
        return false;
    }
    *rowRefused = true;
    return true;
}
