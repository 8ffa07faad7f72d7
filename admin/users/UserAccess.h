#pragma once

#include <QString>

class CDatabase;

// Which employees the logged-in user may see: those whose security level is at least the
// user's and whose department and location one of the user's access rows covers.

// The SQL condition for one access row, over the employee table's unqualified DeptCode and
// LocCode; empty for the row "<<ALL>>", "<<ALL>>".
QString DeptLocCondition(const QString& deptCode, const QString& locCode);

// The condition for the logged-in user, for queries over the employee table: the level
// ("SecLevel >= n"), and the access rows unless the user has none or the single row
// "<<ALL>>", "<<ALL>>". When the rows cannot be read the error is shown and the condition
// matches no employee: a failure never shows more than the user may see.
QString UserAccessFilter();

// True when none of the logged-in user's access rows covers an employee of this department
// and location (a user without rows, or whose rows cannot be read, covers nobody). The
// level is not tested here; callers compare the employee's level themselves.
bool IsEmployeeOutsideUserAccess(const QString& deptCode, const QString& locCode);
// The same for an employee record (any set with the employee's code members).
template <class EmpSet> bool IsEmployeeOutsideUserAccess(const EmpSet& employee)
{
    return IsEmployeeOutsideUserAccess(employee.m_DeptCode, employee.m_LocCode);
}

// Deletes every access row of the user, on database (the shared connection when null) so
// that it joins the caller's transaction. False when the database refused (shown).
bool DeleteUserDeptLoc(const QString& initials, CDatabase* database = nullptr);
