#pragma once

#include <QString>
#include <QVariant>
#include <vector>

// The tests' check of the rule every writer of an employee's rows follows: a row written
// (INSERT, UPDATE, DELETE) into a table of EmployeeTables inside a transaction the program
// opened is written under that transaction's hold of the employee (HoldEmployee, or
// HoldEmployees over a condition that includes him) or of the new employees' ids. Another
// user's connection (MessageBoxRecorder::SetAnotherUsersConnection) and a write marked at its
// statement (EmployeeWriteNeedsNoHold) are not checked.
namespace EmployeeWriteCheck {

// From then on such a write fails the running test, naming the table and the statement.
// Installed by the tests' main.
void Install();

// One write statement as the check reads it: the table written, and the employees it needs
// held: those its condition or its rows name, and the one an UPDATE sets the employee column
// to. Known false when the rows it finds may be anyone's (a condition over other columns) or
// the employee it sets cannot be read: the transaction must then hold someone as well. A
// condition over other columns of a table whose rows outlive the employee (Kept) finds rows
// that need no one's hold: such a write is known.
struct Write {
    QString table;
    std::vector<long> employees;
    bool known = false;
};
// The writes of a statement (several when statements are sent together), in the engine's
// dialect, with its bound values; none for a statement that writes nothing.
std::vector<Write> WritesOf(const QString& sql, const std::vector<QVariant>& values);

} // namespace EmployeeWriteCheck
