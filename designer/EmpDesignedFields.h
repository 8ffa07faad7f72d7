#pragma once

#include <QString>
#include <QStringList>

// The two column lists on which the employee record window opens its designed-field sets,
// and so the numbering of the columns a designed control is bound to: column n of the
// [Employee] list is bound as n (0 is [empid], which is never bound), column n of the
// [Employee2] list as 124 + n. The numbers are stored in layouts, so neither list may change
// its order or length.

// The columns of the employee recordset, in its bind order (bracketed names).
const QStringList& EmpSetColumns();

// The 124 columns of [Employee] that designed fields reach: the employee recordset's, without
// the leaving notes, with the payroll, password and initials columns that it does not bind.
const QStringList& EmployeeDesignedColumns();
// The 17 columns of [Employee2] that designed fields reach.
const QStringList& Employee2DesignedColumns();

// "SELECT [empid], ... FROM [Employee]" and the [Employee2] counterpart; with an employee id
// the statement reads that employee's row.
QString EmployeeDesignedFieldsSql();
QString EmployeeDesignedFieldsSql(long empid);
QString Employee2DesignedFieldsSql();
QString Employee2DesignedFieldsSql(long empid);

// A column that holds a password: never offered to a designed field nor shown by one.
bool IsPasswordColumn(const QString& name);
