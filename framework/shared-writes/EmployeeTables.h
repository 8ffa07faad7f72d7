#pragma once

#include <QString>
#include <vector>

// Every column of the schema that holds an employee's id, whatever it is called, named here
// once. The new employee's id, the employee delete and the tests' check of unheld writes read
// this list; a test compares it with the schema, so a table added with such a column and not
// named here fails the build's tests.
enum class EmployeeColumnKind {
    // The employee's own row ([Employee], [Employee2]): deleted last, by the record's sets.
    Record,
    // His rows (history, absences, training, documents): deleted with him.
    Rows,
    // Rows that outlive him by design, each kept or cleared by its owner: the payroll
    // interface's snapshots (they tell the payroll he went), the diary's actions (deleted
    // by the diary when the user agrees) and the applicant he was taken on from (id cleared).
    Kept,
    // A column of another employee's row that names him ([ReportsTo]): not his row.
    Reference,
};

struct EmployeeColumn {
    QString table;  // as the schema spells it, without brackets
    QString column; // likewise
    EmployeeColumnKind kind;
};

const std::vector<EmployeeColumn>& EmployeeTables();

// The column of a table that says whose row it is ([empid], [EmployeeID]); empty when the
// table holds no employee's rows (a Reference column alone makes a row nobody's). The table
// is matched without case.
QString EmployeeColumnOf(const QString& table);

// Marks a write, at its statement, that needs no hold of the employee, with the reason: the
// tests' check of unheld writes lets the writes of its thread pass while it lives.
class EmployeeWriteNeedsNoHold
{
public:
    explicit EmployeeWriteNeedsNoHold(const char* why);
    ~EmployeeWriteNeedsNoHold();
    EmployeeWriteNeedsNoHold(const EmployeeWriteNeedsNoHold&) = delete;
    EmployeeWriteNeedsNoHold& operator=(const EmployeeWriteNeedsNoHold&) = delete;
    // Whether one lives on the calling thread.
    static bool Active();
};
