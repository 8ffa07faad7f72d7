#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

class CDatabase;

// The hold of a record that owns rows of its own (a user's department/location access, a
// profile's restricted notes categories, a payroll profile's lines, a budget's periods),
// beside the holds of a course and an employee: a save that writes the record's rows, and a
// delete of the record, hold it inside the transaction before they read the rows, so that two
// users' saves follow each other and the second finds what the first committed. The owners
// are held in one order (course, employee, applicant, vacancy, user, profile), so that two
// saves never hold each other's crosswise. The hold lasts until the transaction ends.
//  - PostgreSQL: the record's row locked FOR UPDATE.
//  - SQLite: the database's write lock, taken before the save reads.
// Whether the record is there, held: a save that finds it gone stores nothing. table and
// keyColumn are the system's names ("[Users]", "[Initials]"). Throws CDBException.
[[nodiscard]] bool HoldRecord(CDatabase& db, const QString& table, const QString& keyColumn, const QVariant& key);
// The same for a record whose key has several columns, the values in the columns' order.
[[nodiscard]] bool HoldRecord(CDatabase& db, const QString& table, const QStringList& keyColumns,
                              const std::vector<QVariant>& key);

// HoldRecord for a save: false, with deletedMessage shown (once the transaction has ended,
// inside a save's span) or the database's refusal, when the record cannot be held.
bool HoldRecordForSave(CDatabase& db, const QString& table, const QString& keyColumn, const QVariant& key,
                       const QString& deletedMessage);
bool HoldRecordForSave(CDatabase& db, const QString& table, const QStringList& keyColumns,
                       const std::vector<QVariant>& key, const QString& deletedMessage);

// The same for a save that adds the record: nothing of it is there to lock on PostgreSQL
// (its key refuses a second maker), but on SQLite the write lock is taken before the save
// reads the key's rows, as for a record held, so that another user's write meanwhile is
// waited for rather than found at this save's write. False, with the database's refusal
// shown, when the lock cannot be had.
bool HoldNewRecordForSave(CDatabase& db, const QString& table, const QString& keyColumn, const QVariant& key);
bool HoldNewRecordForSave(CDatabase& db, const QString& table, const QStringList& keyColumns,
                          const std::vector<QVariant>& key);
// The same, throwing CDBException instead of showing the refusal, for a save whose refusals
// reach its caller.
void HoldNewRecord(CDatabase& db, const QString& table, const QStringList& keyColumns,
                   const std::vector<QVariant>& key);

// Whether a code or parent a save names (a standard course, a provider) is still there, found
// inside the save's transaction so that another user's delete of it waits until the save has
// ended (and then counts the row the save wrote): on PostgreSQL the row locked FOR KEY SHARE,
// which only a delete or a change of its key waits for; on SQLite under the write lock, taken
// here when the save holds nothing yet. Throws CDBException.
[[nodiscard]] bool FindCodeHeld(CDatabase& db, const QString& table, const QString& keyColumn, const QVariant& key);
// FindCodeHeld for a code whose own columns a save's rule reads (a salary band's limits): on
// PostgreSQL its row locked FOR SHARE, so that another user's change of those columns, not
// only its delete, waits until the save has ended; on SQLite under the write lock. Read the
// columns after it. Throws CDBException.
[[nodiscard]] bool HoldCodeAsRead(CDatabase& db, const QString& table, const QString& keyColumn, const QVariant& key);
