#pragma once

#include <QString>

class CComboPair;
class CDatabase;
class CTemplateWnd;

// The course that fulfils a training need, as the need pages choose it: a course type (none,
// a standard course of the catalogue, an ad hoc or conference course of the diary) and then
// its code and description, a pair of combos kept on the same row.
namespace NeedCourse {

enum Type : int
{
    None = 0,
    Standard = 1,
    NonStandard = 2,
};

enum : int
{
    IDC_NONE = 1433,
    IDC_STANDARD = 1432,
    IDC_NON_STANDARD = 1434,
    IDC_CODE = 1473,
    IDC_DESCRIPTION = 1497,
};

// Empties both combos and, for a type other than None, lists the courses of that type in
// them, the first selected; a standard course no longer in use is listed when it is
// ownCode. The combos are disabled for None and enabled for the others when enable is true.
void ShowCourses(CTemplateWnd* page, CComboPair& pair, int type, const QString& ownCode, bool enable);

// The type a stored code was chosen under: None when empty, Standard when it is a standard
// course's (in use or not), NonStandard otherwise; -1 when the catalogue cannot be read.
int TypeOfCode(const QString& code);

// The employee's completed places on any course of the code, which fulfil a need of that
// code already; -1 when they cannot be counted (the database's error has been shown).
long CompletedPlaces(long empid, const QString& code);

// The course of a standard need as the catalogue holds it now, read on the save's connection
// with the need's row held as read: another user's change of its course waits until the save
// has ended, and then rewrites the row the save stored with the rest. False when the need is
// no longer in the catalogue. Throws CDBException.
bool HeldStandardCourse(CDatabase& db, const QString& need, QString* code);

} // namespace NeedCourse
