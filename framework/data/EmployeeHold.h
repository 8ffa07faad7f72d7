#pragma once

#include <QString>
#include <QVariant>
#include <vector>

class CDatabase;

// The one rule of every writer of an employee's job and pay history ([e-jobs], [e-payhist]):
// inside the save's transaction it holds the employee, then reads his newest rows, then
// writes. Two users' saves for one employee then follow each other: the second reads what
// the first committed and builds on it (or is refused in words), and never leaves a second
// open row. The hold lasts until the transaction ends.
//  - PostgreSQL: the employee's [Employee] row locked FOR UPDATE. No foreign key leads to
//    it, so only writers that hold him wait; another user's save of the employee's own row
//    waits too. A hold kept past the lock time-out is refused as busy.
//  - SQLite: the database's write lock, taken before the save reads (a write that changes
//    nothing). A transaction that has read first may find the database changed meanwhile
//    and is refused as busy; one that holds first waits for the other save (the busy
//    time-out) and then reads what it committed.
// Whether the employee is there, held: a writer that finds him gone refuses
// (EmployeeDeletedMessage) and stores nothing, so that no row outlives him. Every delete of
// an employee holds him first too, so that a writer that held him before commits rows the
// delete then removes. Throws CDBException.
[[nodiscard]] bool HoldEmployee(CDatabase& db, long employeeId);

// The refusal of a writer whose hold found the employee gone.
QString EmployeeDeletedMessage();

// The PostgreSQL hold of one employee as a statement of the system's SQL, for a caller that
// sends it together with others in one round trip (the payroll import, with a line's
// savepoint). Its result has one row while the employee is there, none once he is deleted.
QString EmployeeHoldStatement(long employeeId);

// The same for a change over many employees in one transaction: every employee of the
// condition over [Employee] (bound values in order) is held in one statement, in id order,
// so that two such changes never hold each other's employees crosswise.
void HoldEmployees(CDatabase& db, const QString& condition, const std::vector<QVariant>& values = {});
