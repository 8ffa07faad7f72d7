#include "TrainingSheets.h"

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
    QString rows = QStringLiteral("%1 WHERE ").arg(table);
    if (!add)
        return rows + QStringLiteral("[%1] = %2").arg(idColumn).arg(id);
    rows += QStringLiteral("[DiariedCourseID] = %1").arg(courseId);
    if (empId != 0)
        rows += QStringLiteral(" AND [EmployeeID] = %1").arg(empId);
    return rows;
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
    if (!OpenSet(rows, &set) || (!add && set.IsEOF()))
        return false;
    return add ? AddTrainingCost(&set, CTrainingCostOwner{courseId, courseCost ? -1 : empId}) : EditTrainingCost(&set);
}

bool OpenCourseActionSheet(const QString& mode, long courseId, long empId, long actionId)
{
    const bool add = mode == QLatin1String("ADD");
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
