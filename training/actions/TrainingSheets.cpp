/*
 * Opens the cost and action sheets and checks, at save time, that their owner still permits the
 * save. Each opener builds a row filter, opens a record set on it and passes the set to the add or
 * edit routine, whose result it returns. An employee id of 0 selects the course's own table and
 * sheet, another value the delegate's. The save check takes the caller's connection, so it reads
 * within whatever transaction the caller has open there.
 */
#include "TrainingSheets.h"

#include "CourseHold.h"
#include "DBException.h"
#include "Database.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "Resources.h"
#include "TrainingIds.h"
#include "CourseActionMaintSheet.h"
#include "DelegateActionMaintSheet.h"
#include "DelegateActionSet.h"
#include "DiariedCourseActionSet.h"
#include "TrainingCostMaintSheet.h"
#include "TrainingCostSet.h"

namespace {

// The rows a sheet works on: the one being updated, or the owner's rows for an addition
// (the sheet only appends to them).
QString SheetRows(const QString& table, bool add, const QString& idColumn, long id, long courseId, long empId)
{
    // For example, an update of course action 12 gives "[DiariedCourse_CourseAction] WHERE
    // [DiariedCourseActionID] = 12"; an addition for employee 3 on course 7 ends in "WHERE
    // [DiariedCourseID] = 7 AND [EmployeeID] = 3".
    QString rows = QStringLiteral("%1 WHERE ").arg(table);
    if (!add)
        return rows + QStringLiteral("[%1] = %2").arg(idColumn).arg(id);
    rows += QStringLiteral("[DiariedCourseID] = %1").arg(courseId);
    // A course's own rows are filtered by course alone; their callers pass 0 here.
    if (empId != 0)
        rows += QStringLiteral(" AND [EmployeeID] = %1").arg(empId);
    return rows;
}

// Whether the delegate's place is there. Throws CDBException.
bool PlaceThere(CDatabase& db, long courseId, long empId)
{
    OdbcStatement st(db);
    st.prepare(db.rewrite(
        QStringLiteral("SELECT [EmployeeID] FROM [DelegatePlace] WHERE [DiariedCourseID] = ? AND [EmployeeID] = ?")));
    st.bindParameters({qlonglong(courseId), qlonglong(empId)});
    st.execute();
    bool found = false;
    while (st.fetch())
        found = true;
    return found;
}

} // namespace

bool OpenCourseCostSheet(const QString& mode, long courseId, long empId, long costId)
{
    const bool add = mode == QLatin1String("ADD");
    const bool courseCost = empId == 0;
    CTrainingCostSet set(nullptr, courseCost);
    const QString rows = SheetRows(set.GetDefaultSQL(), add, courseCost ? QStringLiteral("CourseCostID")
                                                                        : QStringLiteral("DelegateCostID"),
                                   costId, courseId, empId);
    // No rows is normal for an addition, but for an update it means the cost is no longer stored,
    // so the sheet is not opened.
    if (!OpenSet(rows, &set) || (!add && set.IsEOF()))
        return false;
    // The owner struct marks a course cost with employee -1, whereas this function's own parameter
    // uses 0.
    return add ? AddTrainingCost(&set, CTrainingCostOwner{courseId, courseCost ? -1 : empId}) : EditTrainingCost(&set);
}

bool OpenCourseActionSheet(const QString& mode, long courseId, long empId, long actionId)
{
    const bool add = mode == QLatin1String("ADD");
    // The two kinds of action live in different tables with different id columns, so each branch
    // needs its own set type.
    if (empId == 0) {
        CDiariedCourseActionSet set;
        if (!OpenSet(SheetRows(set.GetDefaultSQL(), add, QStringLiteral("DiariedCourseActionID"), actionId, courseId, 0),
                     &set) ||
            (!add && set.IsEOF()))
            return false;
        return add ? AddCourseAction(&set, courseId) : EditCourseAction(&set, courseId);
    }
    CDelegateActionSet set;
    if (!OpenSet(SheetRows(set.GetDefaultSQL(), add, QStringLiteral("DelegateActionID"), actionId, courseId, empId),
                 &set) ||
        (!add && set.IsEOF()))
        return false;
    return add ? AddDelegateAction(&set, courseId, empId) : EditDelegateAction(&set, courseId, empId);
}

bool HeldCourseOwnerAllowsSave(CDatabase& db, long courseId, long empId, bool refuseCancelled)
{
    constexpr int IDS_CANCELLED_COURSE = 264;
    try {
        // The place is checked before the status, so a missing place is the refusal shown when
        // both would apply. A course's own cost or action has no place to look for.
        if (empId > 0 && !PlaceThere(db, courseId, empId)) {
            AfxMessageBox(QStringLiteral("This delegate place no longer exists."), MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
        QString status;
        // The stored status is compared with the resource text, so that text must stay the same as
        // the one written to the course.
        if (refuseCancelled && HeldCourseStatus(db, courseId, &status) && status == LoadResString(IDS_CANCELLED)) {
            AfxMessageBox(LoadResString(IDS_CANCELLED_COURSE), MB_OK);
            return false;
        }
    } catch (const CDBException& e) {
        // A check that fails with a database error refuses the save as well.
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}
