#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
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

// The employee's join and leaving dates as stored, read on db (a save reads them under his
// hold, so that a leaving date another user saved meanwhile is the one its rule meets); false
// when he is gone. Throws CDBException.
bool StoredEmploymentDates(CDatabase& db, long empid, QString* joined, QString* left);

// The PostgreSQL hold of one employee as a statement of the system's SQL, for a caller that
// sends it together with others in one round trip (the payroll import, with a line's
// savepoint). Its result has one row while the employee is there, none once he is deleted.
QString EmployeeHoldStatement(long employeeId);

// The same for a change over many employees in one transaction: every employee of the
// condition over [Employee] (bound values in order) is held in one statement, in id order,
// so that two such changes never hold each other's employees crosswise.
void HoldEmployees(CDatabase& db, const QString& condition, const std::vector<QVariant>& values = {});
// The same, reading the held rows in the hold's own statement: each one's id and columns
// (names of [Employee]'s columns) handed to row as texts (a null a null text), in id order.
// A row deleted before the hold is not read.
void HoldEmployeesReading(CDatabase& db, const QString& condition, const QStringList& columns,
                          const std::function<void(const QStringList&)>& row);

// New employees. An id once given never names a second person: a window, dialog or run
// still open on an employee another user deleted writes under his id, and its hold would
// find the next new employee there. So the id of a new employee is above every id that any
// of the employee's tables holds, the ids of deleted employees ([DeletedEmployeeId], written
// by every delete) among them, and a typed id of a deleted employee is refused. Two users who
// made up the same id at once would see one save refused for a key they never typed; so a
// road that makes up an id holds the ids first, inside its transaction, and reads the
// highest after: a second user's new employee waits for the first to end and then reads his
// id (or is refused as busy past the lock time-out). The hold lasts until the transaction
// ends. On SQLite it is the database's write lock; on PostgreSQL a lock of the transaction
// that only these holds take, so no other save waits for it. Throws CDBException.
void HoldNewEmployeeIds(CDatabase& db);

// The payroll numbers held: a save that gives an employee a payroll number holds them inside
// its transaction before it looks for another holder of the number, so that two saves giving
// one number (two new employees, or a new one and a changed one) follow each other and the
// second finds the first's. A lock only these holds take (the write lock on SQLite), until
// the transaction ends. Taken after the employee's own hold, never before it. Throws
// CDBException.
void HoldPayrollNumbers(CDatabase& db);

// The payroll interface's snapshot held: a payroll export holds it before it reads what was
// last sent, so that two exports at once follow each other and the second sends only what the
// first did not. A lock only these holds take (the write lock on SQLite), until the
// transaction ends. Throws CDBException.
void HoldPayrollSnapshot(CDatabase& db);

// The highest employee id any column of EmployeeTables holds, as one statement of the
// system's SQL (one value; NULL in an empty database), for the connection's database. Read
// after HoldNewEmployeeIds. One statement sees a delete's commit whole: the employee's row,
// or the id it kept.
QString HighestEmployeeIdQuery(CDatabase& db);

// Both in one: the ids held, then the id the new employee takes, held as his from then on
// (nobody else can make him). Throws CDBException.
long NextEmployeeId(CDatabase& db);

// A typed id of a new employee, the ids held first: false, holding nothing of his, when it
// names an employee deleted before; else the id is held as NextEmployeeId's is. Throws
// CDBException.
[[nodiscard]] bool HoldTypedEmployeeId(CDatabase& db, long empid);

// Whether the id named an employee who has been deleted; false on a database made before
// the ids of deleted employees were kept. Throws CDBException.
bool EmployeeIdWasDeleted(CDatabase& db, long empid);

// The refusal of a typed id that named a deleted employee.
QString DeletedEmployeeIdMessage();

// Whether the database keeps the ids of deleted employees. A database made by an older
// version lacks the table until "personnel-db upgrade": its new employees still take ids
// above every row, but no employee can be deleted (DeleteEmployeeRows refuses), so that no
// id is ever freed to be given again. Read once a connection.
bool KeepsDeletedEmployeeIds(CDatabase& db);

// Deletes the employee's rows from every table of EmployeeTables whose rows go with him, and
// keeps his id as a deleted employee's, on the shared connection (ExecuteStatement), inside
// the employee delete's transaction and under its hold. False at the first refusal (its text
// shown; on a database that does not keep deleted ids, words saying so): the caller rolls
// back.
bool DeleteEmployeeRows(long empid);

// A save's hold of the employee on the connection of its transaction, before it reads
// anything of his: false after showing the refusal (EmployeeDeletedMessage, or the busy words
// when another user's save held him past the wait), and the save then stops.
bool HoldEmployeeForSave(CDatabase& db, long empid);

// A save of one employee's rows on the shared connection (ExecuteStatement, OpenSet): one
// transaction that holds him first (HoldEmployeeForSave), then runs write, its reads and
// writes, and commits; a box shown inside waits until the end. False when refused, when
// write returned false or the commit failed: nothing is stored.
bool SaveEmployeeRows(long empid, const std::function<bool()>& write);

// Whether a save for the employee refused in words may put its dialog up again with what was
// typed (MayAskAgainAfterRefusal): not once another user has deleted him, as the refusal said,
// when nothing typed could be stored for him.
bool MayAskAgainForEmployee(long empid);
