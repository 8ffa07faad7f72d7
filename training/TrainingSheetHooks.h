#pragma once

#include <QString>
#include <functional>

// The cost sheet and the action sheets that the course and delegate place windows open,
// installed by the training costs. Until they are, the windows' Add and Update buttons of
// costs and actions stay disabled.
struct TrainingSheetHooks
{
    // Runs the cost sheet in mode "ADD" or "UPDATE" for a cost of the course (empId 0) or of
    // the place (course, employee); costId names the cost for "UPDATE". True when it saved.
    std::function<bool(const QString& mode, long courseId, long empId, long costId)> openCourseCostSheet;
    // Runs the action sheet in mode "ADD" or "UPDATE" for an action of the course (empId 0)
    // or of the place; actionId names the action for "UPDATE". True when it saved.
    std::function<bool(const QString& mode, long courseId, long empId, long actionId)> openCourseActionSheet;
};

TrainingSheetHooks& GetTrainingSheetHooks();

// The installed sheets, or false when none is installed.
bool OpenCourseCostSheet(const QString& mode, long courseId, long empId, long costId);
bool OpenCourseActionSheet(const QString& mode, long courseId, long empId, long actionId);
