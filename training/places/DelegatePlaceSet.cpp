/*
 * Builds a SELECT of delegate places that widens with three constructor flags, and stores a new
 * place with its course's standard actions. GetDefaultSQL and DoFieldExchange test the same flags
 * in the same order, so each column lands in its own field. UpdateAndCreateActions reads the
 * course, stores the pending row, then adds the actions; it neither commits nor rolls back, which
 * is left to the caller.
 */
#include "DelegatePlaceSet.h"

#include "CourseDates.h"
#include "DBException.h"
#include "DelegateActionSet.h"
#include "DiariedCourseSet.h"
#include "NewRowStore.h"
#include "RfxHelpers.h"
#include "StandardActionDelegateSet.h"

CDelegatePlaceSet::CDelegatePlaceSet(CDatabase* database, bool withNotes, bool withNames, bool withCourse)
    : CBaseSet(database), m_withNotes(withNotes), m_withNames(withNames), m_withCourse(withCourse)
{
    // With the course flag alone this gives 3 + 4 = 7 fields, with all three flags 10. A column
    // added under a flag must be added here, in the SELECT and in the exchange.
    m_nFields = 3 + (withNotes ? 1 : 0) + (withNames ? 2 : 0) + (withCourse ? 4 : 0);
}

QString CDelegatePlaceSet::GetDefaultSQL()
{
    QString select = QStringLiteral(
        "SELECT [DelegatePlace].[DiariedCourseID], [DelegatePlace].[EmployeeID], [DelegatePlace].[Status]");
    QString from = QStringLiteral(" FROM [DelegatePlace]");
    QString where;
    if (m_withNotes)
        select += QStringLiteral(", [DelegatePlace].[Notes]");
    if (m_withNames) {
        select += QStringLiteral(", [Employee].[Firstname], [Employee].[Surname]");
        from += QStringLiteral(", [Employee]");
        where = QStringLiteral(" WHERE [Employee].[empid] = [DelegatePlace].[EmployeeID]");
    }
    // With names as well, this condition follows an AND; without them it opens the WHERE. A set
    // with neither flag has no WHERE, so a caller that appends conditions must know its flags.
    if (m_withCourse) {
        select += QStringLiteral(", [DiariedCourse].[StartDate], [DiariedCourse].[CourseCode], "
                                 "[DiariedCourse].[Duration], [DiariedCourse].[Internal]");
        from += QStringLiteral(", [DiariedCourse]");
        where += where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        where += QStringLiteral("[DiariedCourse].[DiariedCourseID] = [DelegatePlace].[DiariedCourseID]");
    }
    return select + from + where;
}

void CDelegatePlaceSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[DiariedCourseID]", m_DiariedCourseID);
    RFX_Long(pFX, "[EmployeeID]", m_EmployeeID);
    RFX_Text(pFX, "[Status]", m_Status);
    if (m_withNotes) {
        RFX_LongBinary(pFX, "[Notes]", m_NotesColumn);
        RFX_MemoText(pFX, m_NotesColumn, m_Notes, this);
    }
    if (m_withNames) {
        RFX_Text(pFX, "[Firstname]", m_FirstName);
        RFX_Text(pFX, "[Surname]", m_Surname);
    }
    if (m_withCourse) {
        RFX_DateText(pFX, "[StartDate]", m_StartDate);
        RFX_Text(pFX, "[CourseCode]", m_CourseCode);
        RFX_Single(pFX, "[Duration]", m_Duration);
        RFX_Bool(pFX, "[Internal]", m_Internal);
    }
}

// rowRefused starts true, turns false once the place row is in and is true again on success, so it
// tells something only beside a false result.
bool CDelegatePlaceSet::UpdateAndCreateActions(bool* rowRefused)
{
    *rowRefused = true;
    m_refusal.clear();
    // A course deleted since it was chosen would leave a place that belongs to nothing; the
    // read is inside the caller's transaction, before the place is written.
    CDiariedCourseSet course(m_pDatabase);
    if (!OpenSet(QStringLiteral("[DiariedCourse] WHERE [DiariedCourseID] = %1").arg(m_DiariedCourseID), &course,
                 snapshot, readOnly))
        return false;
    if (course.IsEOF()) {
        m_refusal = QStringLiteral("This course no longer exists.");
        return false;
    }
    if (!StoreNewRow(*this, &m_refusal))
        return false;
    *rowRefused = false;

    // The new row is the current one: its own key, not whichever row sorts last.
    const long courseId = m_DiariedCourseID;
    const long empId = m_EmployeeID;
    CStandardActionDelegateSet standard(m_pDatabase);
    // Fills the ? of the query, so it must be set before the set is opened. A code without
    // standard actions leaves the loop below with nothing to add, which still counts as success.
    standard.m_params = {course.m_CourseCode};
    if (!OpenSet(QStringLiteral("[StandardCourse_DelegateAction] WHERE [CourseCode] = ? ORDER BY [Days]"),
                 &standard, snapshot, readOnly))
        return false;
    CDelegateActionSet actions(m_pDatabase);
    if (!OpenSet(QStringLiteral("[DelegatePlace_DelegateAction] WHERE [DiariedCourseID] = %1 AND [EmployeeID] = %2")
                     .arg(courseId)
                     .arg(empId),
                 &actions))
        return false;
    try {
        for (; !standard.IsEOF(); standard.MoveNext()) {
            // The number is fetched anew for each action, after the previous one was stored. A
            // negative one stops with rowRefused clear, since the place row is already in.
            const long actionId = GetNextDelegateActionID(*m_pDatabase);
            if (actionId < 0)
                return false;
            actions.AddNew();
            actions.m_DelegateActionID = actionId;
            actions.m_DiariedCourseID = courseId;
            actions.m_EmployeeID = empId;
            actions.m_DelegateAction = standard.m_DelegateAction;
            // Counts from the start date read in this call, which may differ from the one a window
            // shows.
            actions.m_ActionDate = StandardActionDate(course.m_StartDate, standard.m_Days);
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
