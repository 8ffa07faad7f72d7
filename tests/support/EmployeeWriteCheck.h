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

// One write statement as the check reads it: the table written, and the employees its rows
// belong to when the statement names them (known false when it does not, say a condition
// over other columns).
struct Write {
    QString table;
    std::vector<long> employees;
    bool known = false;
};
// The writes of a statement (several when statements are sent together), in the engine's
// dialect, with its bound values; none for a statement that writes nothing.
std::vector<Write> WritesOf(const QString& sql, const std::vector<QVariant>& values);

} // namespace EmployeeWriteCheck
