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
// boot), the taking's own id, the user's login and its lease: a count of renewals the holder
// advances (and the time of the last, by the database's clock, which older versions read). A
// mark whose every holder is gone is free for anyone: a holder is gone when its process on
// this machine no longer runs, when this program has let it go, or, on any machine, when
// its renewals have not moved for kLeaseSeconds as the looking program measures them on its
// own steady clock (a program killed, a machine switched off); on PostgreSQL also when the
// server's clock says so. The clocks of the machines sharing a SQLite file never count. A
// mark without a note (set by an older version) is held by someone unknown.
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
    std::optional<qint64> renewed;  // by the database's clock, in seconds
    std::optional<qint64> renewals; // how often the holder renewed it
    qint64 now = 0;                 // the database's clock when the note was read
    bool sharedClock = false;       // the database's clock is one for every machine (a server's)
    qint64 unmovedMs = 0;           // how long this program has seen the lease as it is now
};

// The owner this program notes, or that of another process of this machine (empty when
// that process does not run).
QString OwnerOf(qint64 processId);
// This machine as a note names it.
QString Machine();

// The database's clock in seconds, as an expression of its SQL: on SQLite the client's.
QString Clock(CDatabase& db);
// This program's steady clock, in milliseconds, by which it measures how long a lease it
// looks at has not moved; the tests move it on rather than wait a lease out.
qint64 LookersClock();
// The assignments of a renewal: the count moved on, the time as older versions read it.
QString Renewal(CDatabase& db);
void MoveLookersClockOn(qint64 ms);

// The notes of the row of the table named by key, each lease as this program has seen it
// move. Throws CDBException.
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
