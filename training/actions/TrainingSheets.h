#pragma once

#include <QString>

// The cost sheet and the action sheets as the course and delegate place windows open them:
// mode "ADD" or "UPDATE", for the course (empId 0) or for the place (course, employee);
// id names the cost or action for "UPDATE". True when the sheet saved.
bool OpenCourseCostSheet(const QString& mode, long courseId, long empId, long costId);
bool OpenCourseActionSheet(const QString& mode, long courseId, long empId, long actionId);
