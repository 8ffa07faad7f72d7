#pragma once

#include <QString>

class CDatabase;

// The hold of a diaried course, beside the hold of an employee (EmployeeHold.h): a save that
// checks a rule against the course's places (its maximum, a booking's clash with another
// course) holds the course inside its transaction before it reads them, so that two users'
// bookings follow each other and the second finds what the first committed. A save that
// holds both holds the courses first, then the employees, each in id order, so that two
// saves never hold each other's crosswise. The hold lasts until the transaction ends.
//  - PostgreSQL: the course's [DiariedCourse] row locked FOR UPDATE.
//  - SQLite: the database's write lock, taken before the save reads.
// Whether the course is there, held: a save that finds it gone stores nothing. Throws
// CDBException.
[[nodiscard]] bool HoldCourse(CDatabase& db, long courseId);

// The refusal of a save whose hold found the course gone.
QString CourseDeletedMessage();

// HoldCourse for a save: false, with CourseDeletedMessage shown (once the transaction has
// ended, inside a save's span) or the database's refusal, when the course cannot be held.
bool HoldCourseForSave(CDatabase& db, long courseId);

// The course's stored [Status], read under its hold; false when the course is gone. Throws
// CDBException.
bool HeldCourseStatus(CDatabase& db, long courseId, QString* status);
