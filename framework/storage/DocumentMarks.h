#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class CDatabase;

// A document's [InUse] mark is advice between users kept in its row; a program that dies
// while it holds one (killed, or its machine gone down) would leave it set for ever. So each
// mark the program sets is noted in [DocumentMarks] with its owner: the machine (its name and
// id) and the owning process, known by its id, its start time and the machine's boot. At start-up the
// program clears the marks whose owner on this machine no longer runs; a running program's
// marks, other machines' and marks set without a note are left as they are.
namespace DocumentMarks {

// The owner this program notes, or that of another process of this machine (empty when
// that process does not run).
QString OwnerOf(qint64 processId);

// Notes (or forgets) the mark just set (or cleared) on the row of the table named by key.
// A note that cannot be written costs only the clearing after a crash: nothing is said.
void Noted(CDatabase& db, const QString& table, const QList<QPair<QString, QVariant>>& key, bool inUse);

// Whether the mark on the row is noted as this program's own.
bool HeldHere(CDatabase& db, const QString& table, const QList<QPair<QString, QVariant>>& key);

// Makes [DocumentMarks] in a database made before it existed, then clears the marks whose
// owner on this machine has ended; answers how many. Throws CDBException.
int ClearOrphaned(CDatabase& db);

} // namespace DocumentMarks
