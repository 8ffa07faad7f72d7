#pragma once

class CDatabase;
class QString;

// The fraction of a working day the employee works on each weekday, index 0 Sunday to 6
// Saturday, from the pattern words of the employee's row. A day without a word (empty or a
// single space) takes the default pattern: nothing at the weekend, whole days Monday to
// Friday; so does every day of an employee that has no row or cannot be read. A word that
// is none of the pattern's (matched exactly, case included) leaves the caller's value.
// database: the connection to read on (a worker thread's own); the shared one when null.
void LoadWorkingPattern(long empid, double fractions[7], CDatabase* database = nullptr);
// The same from the seven pattern words already read (Sunday first).
void WorkingPatternFractions(const QString words[7], double fractions[7]);
