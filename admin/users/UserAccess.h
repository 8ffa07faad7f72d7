#pragma once

#include <QList>
#include <QString>

class CDatabase;

// Which employees the logged-in user may see: those whose security level is at least the
// user's and whose department and location one of the user's access rows covers. A user
// without access rows sees nobody. Every list, report, chart, export and merge file that
// names or counts employees asks this rule, in SQL (UserAccessFilter) or in code
// (IsEmployeeVisibleToUser), and both give the same answer; but for the employee picker's
// search, whose results name every employee found: it asks the rule when the user acts on
// one (opens his record or card, or takes him into a list).

// The SQL condition for one access row, over the employee table's unqualified DeptCode and
// LocCode; empty for the row "<<ALL>>", "<<ALL>>".
QString DeptLocCondition(const QString& deptCode, const QString& locCode);

// The condition for the logged-in user, for queries over the employee table: the level
// ("SecLevel >= n"; an unset level reads as 0, as the employee record shows it), and the
// access rows: none when one of them is "<<ALL>>", "<<ALL>>"; no employee when the user has
// no row. When the rows cannot be read the error is shown and the condition matches no
// employee: a failure never shows more than the user may see.
QString UserAccessFilter();

// The same condition on a column holding an employee's id, for queries over an employee's
// own rows (absences, places, jobs): " AND column IN (the ids the user may see)".
QString UserAccessIdCondition(const QString& idColumn);

// The same rule for one employee already read: his level is at least the user's and one of
// the user's rows covers his department and location.
bool IsEmployeeVisibleToUser(int secLevel, const QString& deptCode, const QString& locCode);
template <class EmpSet> bool IsEmployeeVisibleToUser(const EmpSet& employee)
{
    return IsEmployeeVisibleToUser(employee.m_SecLevel, employee.m_DeptCode, employee.m_LocCode);
}

// True when none of the logged-in user's access rows covers an employee of this department
// and location (a user without rows, or whose rows cannot be read, covers nobody). The
// level is not tested here; callers compare the employee's level themselves.
bool IsEmployeeOutsideUserAccess(const QString& deptCode, const QString& locCode);
// The same for an employee record (any set with the employee's code members).
template <class EmpSet> bool IsEmployeeOutsideUserAccess(const EmpSet& employee)
{
    return IsEmployeeOutsideUserAccess(employee.m_DeptCode, employee.m_LocCode);
}

// The refusal of an employee the user may not take into a change (outside his access).
QString RestrictedEmployeeMessage(long empid);

// Whether every chosen employee still there is within the user's access (access: the user's
// condition over [Employee], UserAccessFilter, read on the window's thread; empty for no
// limit). One moved out of it since he was chosen stops the change: false, with the words the
// list gives him in error. A change that writes reads it once it holds the employees, so
// that no move comes between the check and the writes. Throws CDBException.
bool ChosenWithinAccess(CDatabase& db, const QList<qint32>& empids, const QString& access, QString& error);

// Deletes every access row of the user, on database (the shared connection when null) so
// that it joins the caller's transaction. False when the database refused (shown).
bool DeleteUserDeptLoc(const QString& initials, CDatabase* database = nullptr);
