#pragma once

#include "RowsAsRead.h"

#include <QString>

class CDatabase;

// The changes of a diaried course as a whole that its window's Main page offers: cancelling
// it with all its places, moving it to new dates, and the checks before deleting it. Each
// change is one transaction on the shared connection; a refusal shows "Could not change
// record." and keeps everything as it was.

// The id a new course takes: the highest in use plus one, 1 for the first. False when the
// table cannot be read (the error has been shown): the course must not be stored then. Made
// under the maker's hold, inside db's transaction (CNextKey).
bool NextDiariedCourseId(CDatabase& db, long* id);

// Whether the course has course or delegate costs or actions; true also when they cannot be
// read (failed is then set).
bool CourseHasCostsOrActions(long courseId, bool* failed);
// Whether anything hangs on the course (places, costs, actions); true also when that cannot
// be read.
bool CourseHasDependants(long courseId);
// Whether a standard or an employee's training need names the code; true also when that
// cannot be read.
bool CourseCodeNeededByTrainingNeeds(const QString& code);
// Whether the course has an open course or delegate action; false when that cannot be read.
bool CourseHasOpenActions(long courseId);

// The course's places, costs and actions as the questions of a cancel are asked on them, each
// row as its table's name and its columns' texts; false when they cannot be read (the reason
// shown).
bool ReadCourseForCancel(long courseId, RowTexts* rows);
// Whether rows so read hold a cost or an action, which a cancel deletes after asking.
bool HasCostsOrActions(const RowTexts& rows);

// Marks the course and every place on it "Cancelled" and deletes the course's and its
// places' costs and actions. Under the course's hold its places, costs and actions are read
// again: when they are no longer asAsked (another user booked, added or changed some while the
// questions stood), nothing is stored and the user is told so.
bool CancelCourse(long courseId, const RowTexts& asAsked);

// A course's start and end (stored date texts) and length: as its window read them, or as
// typed.
struct CourseDates
{
    QString start;
    QString end;
    float duration = 0;
};

// Gives the course new dates and length. Under the course's hold its stored dates, length
// and status are read: when they are no longer asRead and statusAsRead (another user
// rescheduled or cancelled it meanwhile), nothing is stored and the user is told so. With
// moveOpenActions, every open course and delegate action of the course moves by the calendar
// days from the stored start to the typed one (closed ones stay).
bool RescheduleCourse(long courseId, const CourseDates& asRead, const QString& statusAsRead, const CourseDates& typed,
                      bool moveOpenActions);
// The refusal of a reschedule from dates another user has changed since they were read.
// The refusal of a change made from a window that read the course with another status.
QString CourseStatusChangedMessage(const QString& stored);
QString CourseRescheduledMessage();
// The refusal of a cancel after another user changed the course's places, costs or actions.
QString CourseRowsChangedMessage();

// Deletes the course, the user having been asked, in one transaction that holds it, counts
// again what keeps it (its places, costs and actions; for a course that is not a standard
// course's, the training needs naming its code) and deletes it by its id. A refusal (the
// course gone, string 253 or 257) is shown once the transaction is over; false when nothing
// was deleted.
bool DeleteCourse(long courseId);

// Deletes a course diaried a moment ago together with its course actions, all or nothing, in
// one transaction that holds it; a refusal is shown in the database's words, and a course
// another user has booked onto or given a cost meanwhile is kept (and said so).
bool RemoveNewCourse(long courseId);
