#pragma once

#include <QString>

class CDataExchange;

// Checks against an employee's other dated records, made when a record is saved. Dates are
// in the stored form; an employee's records of another subsystem are read from its tables.

// Whether the employee has a holiday ([e-hols]), absence ([e-absence]) or place on a diaried
// course that overlaps the range from start to end. A record whose start date equals
// ignoreStart (when not empty) is left out, so that a record being edited does not clash
// with itself. A query that fails counts as an overlap: the error has been shown, and a
// save must not go on as if the dates were free; failed, when given, is then set.
bool HolidayOverlaps(long empId, const QString& start, const QString& end, const QString& ignoreStart,
                     bool* failed = nullptr);
bool AbsenceOverlaps(long empId, const QString& start, const QString& end, const QString& ignoreStart,
                     bool* failed = nullptr);
bool HasCourseBookingClash(long empId, const QString& start, const QString& end, const QString& ignoreStart,
                           bool* failed = nullptr);

// Kinds of record for CheckDateClash.
enum : int
{
    kClashTrainingCourse = 0,
    kClashHoliday = 1,
    kClashAbsence = 2
};

// Refuses a record of the kind that overlaps another of the same kind, and asks before
// saving one that overlaps records of the other kinds (No fails the exchange). ownStart is
// the record's start date before editing, empty for a new record.
void CheckDateClash(CDataExchange* pDX, int nIDC, const QString& start, const QString& end, long empId,
                    int kind, const QString& ownStart);

// Asks before a commencement date is saved that is later than records already held for the
// employee; No fails the exchange (focusing the control prepared last).
void DDV_CommencementDate(CDataExchange* pDX, const QString& newDate, long empId);
