#pragma once

#include <QString>
#include <QStringList>

class CDatabase;

// A table of the site that holds one row (the system parameters, the company details) may hold
// more, left by hand or by an older version. Every reader takes the first row in one fixed
// order, and a save holds the table and makes every row alike before it writes the first, so
// that the row written is the one every reader finds after it, on PostgreSQL too, where an
// update moves a row behind the others.
namespace OneRowTable {

// The fixed order of the rows: the columns, in binding order.
QString Order(const QStringList& columns);

// Inside a save's transaction, before the row is read for writing: holds the table from every
// other writer until the transaction ends (PostgreSQL's share row exclusive lock, which reads
// pass; SQLite's write lock), then, when it holds more than one row, gives every row the
// values the first in the fixed order holds now, so that a save of the first as read finds
// them all (or, the first changed since, none). Answers how many rows it holds. Throws
// CDBException.
long Hold(CDatabase& db, const QString& table, const QStringList& columns);

// Hold for a sheet's save (CMaintSheet::HoldForSave): an add must find the table still empty,
// or is refused in the words taken (another administrator's row came first). False, with the
// refusal or the database's shown.
bool HoldForSheet(CDatabase& db, const QString& table, const QStringList& columns, bool adding,
                  const QString& taken);

} // namespace OneRowTable
