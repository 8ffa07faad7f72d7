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

// Holds the table from every other writer until the transaction ends (PostgreSQL's share row
// exclusive lock, which reads pass; SQLite's write lock). Throws CDBException.
void Hold(CDatabase& db, const QString& table, const QString& anyColumn);

// Under the hold: the number of rows, and every row given the values the first in the fixed
// order holds now, when there is more than one, so that a save of the first as read finds them
// all (or, the first changed since, none). Throws CDBException.
long MakeRowsAlike(CDatabase& db, const QString& table, const QStringList& columns);

} // namespace OneRowTable
