#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <optional>

class CDatabase;

// A document's [InUse] mark is advice between users kept in its row; whoever holds it is
// noted in [DocumentMarks], one note for each taking (an editor, a wizard, a merge): the
// machine (its name and id), the owning process (its id, its start time and the machine's
// boot), the taking's own id, the user's login and when the holder last renewed its lease,
// by the database's clock. A mark whose every holder is gone is free for anyone: a holder is
// gone when its process on this machine no longer runs, when this program has let it go,
// or, on any machine, when it has not renewed its lease for kLeaseSeconds (a program killed,
// a machine switched off). A mark without a note (set by an older version) is held by
// someone unknown.
namespace DocumentMarks {

// How long a holder's lease lasts without being renewed; a living holder renews it every
// quarter of that.
constexpr int kLeaseSeconds = 120;

// One holder of a row's mark.
struct Note
{
    QString host;
    QString owner;
    QString taking;
    QString user;
    std::optional<qint64> renewed; // by the database's clock, in seconds
    qint64 now = 0;                // the database's clock when the note was read
};

// The owner this program notes, or that of another process of this machine (empty when
// that process does not run).
QString OwnerOf(qint64 processId);
// This machine as a note names it.
QString Machine();

// The database's clock in seconds, as an expression of its SQL.
QString Clock(CDatabase& db);

// The notes of the row of the table named by key. Throws CDBException.
QList<Note> NotesOf(CDatabase& db, const QString& table, const QList<QPair<QString, QVariant>>& key);
// Whether the note's holder is gone.
bool Gone(const Note& note);
// Drops the notes read of the row, each only as it was read: false when one had changed
// (renewed, or dropped by someone else) and nothing was dropped. Throws CDBException.
bool DropGone(CDatabase& db, const QString& table, const QList<QPair<QString, QVariant>>& key, const QList<Note>& notes);
// A taking this program has let go of, whose note the database may still hold: it counts
// as gone.
void LetGo(const QString& taking);

// Makes [DocumentMarks] in a database made before it existed (or gives it the columns it
// lacks), then clears the marks whose every holder is gone; answers how many. Throws
// CDBException.
int ClearOrphaned(CDatabase& db);
// Makes the table, or its missing columns, in an older database. Throws CDBException.
void EnsureTable(CDatabase& db);

} // namespace DocumentMarks
