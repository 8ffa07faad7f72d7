#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The rows a window holds under its record, each as the texts of its columns. A window keeps
// the rows as it read them; its save, under the record's hold, reads them again and goes on
// only when they are still the ones read (RowsStillAsRead), then writes what the user
// removed and added (RowsLess), never the whole list over another user's rows. A changed row
// is one removed and one added. Rows are compared as a bag: their order is the window's.
using RowTexts = QList<QStringList>;

// Whether the rows now in the database are the rows read, in any order.
bool SameRows(RowTexts read, RowTexts now);

// The rows of from that taken lacks, one for one (a row twice in from and once in taken is
// left once).
RowTexts RowsLess(const RowTexts& from, RowTexts taken);

// SameRows, else false with the words of a record changed by another user shown (once the
// transaction has ended, inside a save's span).
bool RowsStillAsRead(const RowTexts& read, const RowTexts& now);
