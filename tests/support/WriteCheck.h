#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class CDatabase;

// The tests' check of the rule every writer of an employee's rows follows: a row written
// (INSERT, UPDATE, DELETE) into a table of EmployeeTables is written inside a transaction
// that holds each employee the statement names (HoldEmployee, HoldEmployees over a condition
// that includes him, or the id a maker of new employees gave him under its hold of the ids).
// A write that names no one employee (its rows found by other columns or by a subselect)
// fails unless its statement is marked with the reason it needs no hold
// (EmployeeWriteNeedsNoHold). Not checked: another user's connection
// (MessageBoxRecorder::SetAnotherUsersConnection), and a statement given through
// CDatabase::ExecuteSQL outside a transaction, the tests' fixtures' road (the program's code
// never writes an employee's rows so).
namespace WriteCheck {

// From then on such a write fails the running test, naming the table and the statement.
// Installed by the tests' main.
void Install();
// The same check with each fault given to report instead (the soak's users count them); report
// is called on the writing thread, before the write is sent.
void Install(std::function<void(const QString&)> report);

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
// What is wrong with the statement as sent on the connection, as it stands (its transaction,
// its holds, the marks living on the thread); empty when nothing is. throughExecuteSql: it
// was given through CDatabase::ExecuteSQL.
QString FaultOf(CDatabase& db, const QString& sql, const std::vector<QVariant>& values, bool throughExecuteSql);

// The same rule for recruitment's owners: a row of an applicant's tables ([Applicant] and his
// actions, costs and documents) is written holding the applicant (HoldApplicant,
// HoldApplicants), a row of a vacancy's ([Vacancy], its adverts, costs and documents, a new
// applicant of it, and an applicant's rows found by the vacancy alone) holding the vacancy
// (HoldVacancy; a new vacancy's own row, its typed reference by HoldNewRecord), inside a
// transaction; a write that names no owner fails unless marked. Not
// checked, as for FaultOf: another user's connection and a fixture's ExecuteSQL.
QString RecruitmentFaultOf(CDatabase& db, const QString& sql, const std::vector<QVariant>& values,
                           bool throughExecuteSql);

// The same rule for every other owner the list of table guards (TableGuards) names: a row of
// a table guarded by its owner's hold (a course, a user, a profile, a payroll profile, a
// budget year, a training budget, a TNA profile) is written inside a transaction holding the
// owner its condition or values name by the table's owner columns (HoldCourse, HoldRecord,
// which note it); a new record of the owner holds itself. A write that names no one owner
// fails unless marked.
QString OwnerFaultOf(CDatabase& db, const QString& sql, const std::vector<QVariant>& values, bool throughExecuteSql);

// The write of a table the list guards by a conditional statement (ConditionalStatement)
// whose writer must read its row count: the statement's fault when it is done with unread
// (OdbcStatement::SetRowCountObserver), empty when its count tells nothing (an INSERT of
// VALUES, which writes its rows or fails) or the check does not reach it (a mark
// GuardKeptAnotherWay, another user's connection, a fixture's ExecuteSQL).
QString RowCountWanted(CDatabase& db, const QString& sql, const std::vector<QVariant>& values);

// What is wrong with an UPDATE or DELETE of a table the list guards by the recordset's
// changed-since-read check (ChangedSinceRead) that comes by another road than the
// recordset's own write (WrittenThroughRecordsetCheck); empty when nothing is. Its INSERTs
// add a row by its key, refused when the key is taken, and pass. Marked (GuardKeptAnotherWay)
// it passes, as do another user's connection and a fixture's ExecuteSQL.
QString RecordsetCheckFaultOf(CDatabase& db, const QString& sql, const std::vector<QVariant>& values,
                              bool throughExecuteSql);

// What is wrong with an INSERT or UPDATE that gives a column of the code list
// (CodeReferences) a code the transaction did not find in its list under the hold
// (HoldCodesWritten notes each it finds): a code deleted meanwhile would be stored. Whatever
// the road (a recordset, SaveOwnedRows, a plain statement, ExecuteDocumentStatement).
// Another user's connection, a write outside a transaction and a fixture's ExecuteSQL pass.
QString CodeFaultOf(CDatabase& db, const QString& sql, const std::vector<QVariant>& values, bool throughExecuteSql);

// What is wrong with an UPDATE that writes over text users write at length (a column the
// schema declares a memo, or notes of any size) without comparing that column with its value
// as read in its condition ("column = ?", or "column IS NULL" for one read empty), or outside
// a transaction: another user's text saved since it was read would be written over unseen.
// Whatever the road (a recordset names every long text it writes as read; a plain statement,
// a document's properties). A table one writer alone writes (TableGuard::OneWriter), a column
// set to itself, a mark (GuardKeptAnotherWay), another user's connection and a fixture's
// ExecuteSQL pass.
QString LongTextFaultOf(CDatabase& db, const QString& sql, const std::vector<QVariant>& values, bool throughExecuteSql);

// A text a test types into a field (or stores as a code a user typed) to find where typed text
// reaches a statement's own text rather than its bound values: every statement, read or
// write, that holds kTypedMarker fails the running test. It carries "%1" and "%3", which a
// chained QString::arg would put something else in place of. Short enough for the shortest
// typed code (a budget year). A fixture's ExecuteSQL outside a transaction passes.
inline constexpr char kTypedMarker[] = "QzTyped";
inline constexpr char kTypedText[] = "QzTyped%1%3";
QString TypedTextFaultOf(CDatabase& db, const QString& sql, bool throughExecuteSql);

// The writes of a statement (several when statements are sent together), in the engine's
// dialect, with its bound values; none for a statement that writes nothing.
std::vector<Write> WritesOf(const QString& sql, const std::vector<QVariant>& values);

// The columns a statement changes on rows already there, "table.column" in lower case: an
// UPDATE's SET columns (but one set to itself, a hold's), and "table" alone for a DELETE, which
// takes its rows away (a change of whether a row is there, not of each of its columns). None
// for an INSERT, which changes no row another save read, nor for a statement that writes no
// row ("WHERE 1 = 0").
QStringList ColumnsChangedOf(const QString& sql);
// The same, as the statement about to be sent on the connection with its values would change
// the rows it finds: an UPDATE's column only where some row it finds holds another value than
// the one the statement gives it (read before the write, in its transaction; an expression
// always changes it), a DELETE's table only where it finds a row. So a save that writes back
// what it read changes nothing.
QStringList ColumnsChangedOf(CDatabase& db, const QString& sql, const std::vector<QVariant>& values);
// Every statement the check is given is handed to note as well, with its connection and values,
// on the writing thread before it is sent (the soak notes the columns its users change). Empty:
// none.
void NoteStatements(std::function<void(CDatabase& db, const QString& sql, const std::vector<QVariant>& values)> note);

} // namespace WriteCheck
