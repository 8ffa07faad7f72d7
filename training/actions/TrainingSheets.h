#pragma once

#include <QString>

// The cost sheet and the action sheets as the course and delegate place windows open them:
// mode "ADD" or "UPDATE", for the course (empId 0) or for the place (course, employee);
// id names the cost or action for "UPDATE". True when the sheet saved.
bool OpenCourseCostSheet(const QString& mode, long courseId, long empId, long costId);
bool OpenCourseActionSheet(const QString& mode, long courseId, long empId, long actionId);

class CDatabase;

// Under the course's hold (and the delegate's), whether a cost or action of the course may be
// saved: for a delegate's (empId above 0) his place on the course still there, and for an
// action added (refuseCancelled) the course's stored status not "Cancelled". False after the
// refusal is shown (once the transaction is over).
bool HeldCourseOwnerAllowsSave(CDatabase& db, long courseId, long empId, bool refuseCancelled);
