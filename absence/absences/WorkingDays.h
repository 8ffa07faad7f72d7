#pragma once

class CDatabase;
class QDate;

// The working days an employee is away from first to last, both included: every calendar
// day counts the fraction of a working day the employee works on its weekday (the
// employee's working pattern; public holidays and the employee's holidays are not taken
// off). 0 when last is before first or either date is not valid. The one count of the
// whole system: absences, holidays and the open-ended absences all use it.

// With the pattern already read (index 0 Sunday to 6 Saturday).
double CountWorkingDays(const double fractions[7], const QDate& first, const QDate& last);
// Reads the employee's pattern first, on database (a worker thread's own connection) or on
// the shared one when null. A day whose pattern word is none of the pattern's counts as the
// default pattern has it.
double CountWorkingDays(long empid, const QDate& first, const QDate& last, CDatabase* database = nullptr);
