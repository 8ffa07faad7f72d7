/*
 * Keeps one shared set of sheet launchers and forwards each request to it, answering false while
 * the launcher asked for is empty.
 */
#include "TrainingSheetHooks.h"

TrainingSheetHooks& GetTrainingSheetHooks()
{
    // Built on the first call, so there is no start-up order to observe.
    static TrainingSheetHooks hooks;
    return hooks;
}

bool OpenCourseCostSheet(const QString& mode, long courseId, long empId, long costId)
{
    const auto& open = GetTrainingSheetHooks().openCourseCostSheet;
    return open && open(mode, courseId, empId, costId);
}

bool OpenCourseActionSheet(const QString& mode, long courseId, long empId, long actionId)
{
    const auto& open = GetTrainingSheetHooks().openCourseActionSheet;
    return open && open(mode, courseId, empId, actionId);
}
