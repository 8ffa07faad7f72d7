#pragma once

#include "RowsAsRead.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class CDatabase;

// The rows a record owns (a user's department/location access and diary access, a profile's
// restricted notes categories, a payroll profile's lines, a budget year's and a training
// budget's periods, a TNA profile's needs), saved with the record inside its transaction in
// one sequence: hold the owner, make the checks that need it held, read its rows again, go on
// only when they are the rows the window read, then write only what the user removed and
// added. A window declares its owner, its rows and how one row is written; SaveOwnedRows does
// the rest.
struct OwnedRows
{
    OwnedRows(QString table, QStringList keyColumns, std::vector<QVariant> key, QString deleted, bool isNew)
        : ownerTable(std::move(table)), ownerKeyColumns(std::move(keyColumns)), ownerKey(std::move(key)),
          deletedMessage(std::move(deleted)), adding(isNew)
    {
    }

    // The owner: its table, key columns and key values in the system's names.
    QString ownerTable;
    QStringList ownerKeyColumns;
    std::vector<QVariant> ownerKey;
    // Shown when the owner is gone ("This user has been deleted by another user.").
    QString deletedMessage;
    // A record being added: nothing of it to find, and its rows become those the window
    // shows, rows left under its key by a record deleted before taken over; or, with
    // refuseRowsFound, a row found there is refused as a duplicate when the window adds it.
    bool adding = false;
    bool refuseRowsFound = false;
    // Checks made again under the owner's hold, before the rows are read (another owner
    // held after this one, a key asked for only under the hold); false refuses the save,
    // having said why.
    std::function<bool()> checkHeld;

    // The rows' query, its values bound: its columns are the row's texts, as
    // rowOf makes them.
    QString rowsQuery;
    std::vector<QVariant> rowsParameters;
    // One row of the query's current result as the window keeps it; by default the texts of
    // its columns.
    std::function<QStringList(const QStringList& columns)> rowOf;
    RowTexts asRead;
    RowTexts wanted;

    // The writer of one row, its values bound: insertSql takes insertValues of a row and
    // deleteSql deleteValues (insertValues when not given). A delete takes every row equal to
    // the one removed; an equal row the user kept is written again.
    QString insertSql;
    QString deleteSql;
    std::function<std::vector<QVariant>(const QStringList& row)> insertValues;
    std::function<std::vector<QVariant>(const QStringList& row)> deleteValues;
    // Whether an added row can still be written (a user another user deleted meanwhile is
    // given no access); by default every one.
    std::function<bool(const QStringList& row)> mayAdd;
};

// Saves the rows on db, inside the transaction the caller has open: false, having said why
// (once the transaction has ended, inside a save's span), when the owner is gone, a check
// under its hold refuses, the rows are no longer as read, a code an added row names is gone
// (CodeReferences) or the database refuses a write.
bool SaveOwnedRows(CDatabase& db, const OwnedRows& rows);
