#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Every table of the schema, named once with the record its rows belong to and how a write to
// it knows that what it writes over is still what was read. A test compares the list with the
// schema, so a table added without its guard fails the build's tests; docs/architecture.md
// shows the list.
enum class TableGuard {
    // The owner's hold inside the save's transaction (course, employee, applicant, vacancy,
    // user, profile, and the records with rows of their own), which every writer of the rows
    // takes; the rows are then found as read and written as the user's adds and removals.
    OwnerHold,
    // The recordset's changed-since-read check of the record read (its own columns; a save
    // through CBaseSet::SaveRecord finds it even when no column changed).
    ChangedSinceRead,
    // A conditional statement whose condition names what was read, with its row count read.
    ConditionalStatement,
    // Written by one writer alone (a run's snapshot, a user's own settings, the database's
    // creation): no second writer to guard against.
    OneWriter,
};

struct TableGuardEntry {
    QString table; // as the schema spells it, without brackets
    QString owner; // the record whose hold guards the rows; empty for none
    TableGuard guard;
    QString how;
    // For a table guarded by an owner's hold other than the employee's (whose columns
    // EmployeeTables names): the table's columns that name the owner, in the order of the
    // owner's key. The owner's own record is its first entry in the list.
    QStringList ownerColumns = {};
};

const std::vector<TableGuardEntry>& TableGuards();
// The entry of a table (the schema's name, brackets or not); null for none.
const TableGuardEntry* TableGuardOf(const QString& table);
// What a hold of the owner's record notes as held (CDatabase::NoteHeld, "course:7",
// "training budget:HOLDER|TYPE|2024"), from the table held and its key; empty when the
// table is no owner's record. keys are folded as the engine compares text.
QString HeldOwnerName(const QString& owner, const QStringList& keys);

// Marks a write, at its statement, whose table's guard is kept another way than the list's
// kind says, with the reason (a row count that cannot tell anything, a changed-since-read
// table's row found by a condition naming it as read, with its count read): the tests' check
// of the conditional statements' row counts and of the recordset's check lets the writes of
// its thread pass while it lives.
class GuardKeptAnotherWay
{
public:
    explicit GuardKeptAnotherWay(const char* why);
    ~GuardKeptAnotherWay();
    GuardKeptAnotherWay(const GuardKeptAnotherWay&) = delete;
    GuardKeptAnotherWay& operator=(const GuardKeptAnotherWay&) = delete;
    // Whether one lives on the calling thread.
    static bool Active();
};
