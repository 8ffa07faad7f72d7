/*
 * Judges whether the holders noted for a row's in-use mark still live, and removes the notes and
 * flags left by those that do not. NotesOf reads the notes and, for each, measures against an
 * in-memory table how long its lease has stood still; Gone then decides from that note alone plus
 * the set filled by LetGo. DropGone deletes notes only as they were read, so a renewal in between
 * defeats it. ClearOrphaned ties these together: it brings the table up to date, then frees each
 * marked row in its own transaction. The in-memory tables belong to this process and are guarded
 * by mutexes.
 */
#include "DocumentMarks.h"

#include "DBException.h"
#include "Database.h"
#include "DocumentRow.h"
#include "EmployeeTables.h"
#include "OdbcStatement.h"
#include "TableGuards.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace {

QString bootId()
{
    QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed() : QString();
}

// The process's start, in clock ticks since the boot: with the boot, it tells a process
// from a later one given the same id.
QString startOf(qint64 processId)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(processId));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray stat = file.readAll();
    // The process name stands in parentheses and may itself hold spaces or parentheses, so the
    // split starts two characters past the last ')'. Index 0 is then the stat line's third field,
    // and index 19 its 22nd, the start time.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 19 ? QString::fromLatin1(fields[19]) : QString();
}

// A failure leaves as CDBException, which EnsureTable relies on to learn that a table or column is
// missing.
void run(CDatabase& db, const QString& sql, const std::vector<QVariant>& params)
{
    OdbcStatement st(db);
    st.prepare(db.rewrite(sql));
    st.bindParameters(params);
    st.execute();
}

// Grows only: a taking once let go counts as gone until the process ends. Touch it only under
// letGoLock().
QSet<QString>& letGo()
{
    static QSet<QString> takings;
    return takings;
}

QMutex& letGoLock()
{
    static QMutex lock;
    return lock;
}

std::atomic<qint64>& lookersClockMovedOn()
{
    static std::atomic<qint64> ms{0};
    return ms;
}

// Each lease this program has looked at: as it was when last seen to move, and since when.
struct Seen
{
    std::optional<qint64> renewed;
    std::optional<qint64> renewals;
    // 0 marks an entry the hash has just made, which unmovedFor must fill before measuring.
    qint64 since = 0;
};

QHash<QString, Seen>& seenLeases()
{
    static QHash<QString, Seen> leases;
    return leases;
}

// How long this program has seen the note's lease as it is now; 0 the first time.
qint64 unmovedFor(const QString& table, const QString& keyText, const DocumentMarks::Note& note)
{
    static QMutex lock;
    // Joined with a null character so that neighbouring parts cannot run together into another
    // lease's name.
    const QString lease = QStringList{table, keyText, note.host, note.owner, note.taking}.join(QChar(0));
    const qint64 now = DocumentMarks::LookersClock();
    QMutexLocker locked(&lock);
    Seen& seen = seenLeases()[lease];
    // Any difference, even a value appearing where there was none, restarts the measure. With the
    // count at 7 first seen at 1000 ms and still 7 at 121500 ms, the result is 120500, past the
    // 120000 Gone allows; a count of 8 would give 0.
    if (seen.since == 0 || seen.renewed != note.renewed || seen.renewals != note.renewals)
        seen = Seen{note.renewed, note.renewals, now};
    return now - seen.since;
}

// Clears the row's mark when every holder noted is gone, in one transaction: false when one
// still holds it, it has no note, or the notes changed meanwhile.
bool freeIfGone(CDatabase& db, const CDocumentRow& row)
{
    // Read before the transaction and outside the try: a failure here passes through ClearOrphaned
    // to its caller, while one inside the try only leaves this row uncleared.
    const QList<DocumentMarks::Note> notes = DocumentMarks::NotesOf(db, row.table(), row.key());
    if (notes.isEmpty() || std::any_of(notes.cbegin(), notes.cend(),
                                       [](const DocumentMarks::Note& note) { return !DocumentMarks::Gone(note); }))
        return false;
    if (!db.BeginTrans())
        return false;
    try {
        const EmployeeWriteNeedsNoHold advice("a document's in-use mark, which holds nothing of the employee");
        // Must precede the update, whose NOT EXISTS would otherwise find these very notes and keep
        // the flag.
        if (!DocumentMarks::DropGone(db, row.table(), row.key(), notes)) {
            db.Rollback();
            return false;
        }
        // Values go in as the placeholders stand: the flag, the key's values, then the table and
        // key text of the subquery.
        std::vector<QVariant> params{false};
        const QString condition = row.KeyCondition(params);
        params.push_back(row.table());
        params.push_back(CDocumentRow::KeyText(row.key()));
        const GuardKeptAnotherWay cleared("the flag clears only where no mark stands: a row taken again or deleted "
                                          "meanwhile keeps what it holds, and the gone holders' notes go either way");
        run(db,
            QStringLiteral("UPDATE %1 SET [InUse] = ? WHERE %2 AND NOT EXISTS (SELECT 1 FROM [DocumentMarks] WHERE "
                           "[MarkTable] = ? AND [MarkKey] = ?)")
                .arg(row.table(), condition),
            params);
        // True means the commit succeeded, even if the update matched no row.
        return db.CommitTrans();
    } catch (const CDBException&) {
        db.Rollback();
        return false;
    }
}

} // namespace

namespace DocumentMarks {

QString Machine()
{
    // Its name, and its id where it has one, since machines made from one image (or given
    // one name) share a database as easily as any others.
    static const QString name = [] {
        QFile file(QStringLiteral("/etc/machine-id"));
        const QString id = file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed() : QString();
        return id.isEmpty() ? QSysInfo::machineHostName() : QSysInfo::machineHostName() + QLatin1Char(' ') + id;
    }();
    return name;
}

// Gives for example "4711:98765:" followed by the boot id. A later process with id 4711 has
// another start time, and one after a reboot another boot id, so neither equals the old text.
QString OwnerOf(qint64 processId)
{
    const QString start = startOf(processId);
    return start.isEmpty() ? QString() : QStringLiteral("%1:%2:%3").arg(processId).arg(start, bootId());
}

// Returns SQL text, not a time: the database works it out when the statement holding it runs.
QString Clock(CDatabase& db)
{
    // Judged by on PostgreSQL only, where it is the server's; SQLite's is the client's own.
    return db.engine() == SqlEngine::PostgreSQL ? QStringLiteral("CAST(floor(date_part('epoch', clock_timestamp())) AS BIGINT)")
                                                : QStringLiteral("CAST(strftime('%s', 'now') AS INTEGER)");
}

qint64 LookersClock()
{
    // Never 0, which stands for a lease not seen yet.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
               .count() +
           lookersClockMovedOn().load() + 1;
}

// COALESCE lets a note without a count start at 1; NULL plus 1 would stay NULL, and the count
// would never show a renewal.
QString Renewal(CDatabase& db)
{
    return QStringLiteral("[Renewed] = %1, [Renewals] = COALESCE([Renewals], 0) + 1").arg(Clock(db));
}

// Moving on by 121000 ms makes every lease already seen look expired at its next reading, unless
// it was renewed meanwhile.
void MoveLookersClockOn(qint64 ms)
{
    lookersClockMovedOn() += ms;
}

QList<Note> NotesOf(CDatabase& db, const QString& table, const QList<QPair<QString, QVariant>>& key)
{
    const QString keyText = CDocumentRow::KeyText(key);
    OdbcStatement st(db);
    st.prepare(db.rewrite(QStringLiteral("SELECT [Host], [Owner], [Taking], [UserID], [Renewed], [Renewals], %1 FROM "
                                         "[DocumentMarks] WHERE [MarkTable] = ? AND [MarkKey] = ?")
                              .arg(Clock(db))));
    st.bindParameters({table, keyText});
    st.execute();
    QList<Note> notes;
    while (st.fetch()) {
        Note note;
        note.host = st.getText(1);
        note.owner = st.getText(2);
        note.taking = st.getText(3);
        note.user = st.getText(4);
        // An empty text leaves the value absent rather than 0, so that DropGone later asks for IS
        // NULL and still matches the note.
        if (const QString renewed = st.getText(5); !renewed.isEmpty())
            note.renewed = renewed.toLongLong();
        if (const QString renewals = st.getText(6); !renewals.isEmpty())
            note.renewals = renewals.toLongLong();
        note.now = st.getText(7).toLongLong();
        note.sharedClock = db.engine() == SqlEngine::PostgreSQL;
        // Needs the renewal values set above. Reading is also what starts the measure: a lease
        // read for the first time gives 0, so only a later reading can find it expired.
        note.unmovedMs = unmovedFor(table, keyText, note);
        notes << note;
    }
    return notes;
}

// The tests run from surest to weakest. For a note of this machine the process alone decides, and
// an old lease does not make a running holder gone.
bool Gone(const Note& note)
{
    if (!note.taking.isEmpty()) {
        QMutexLocker locked(&letGoLock());
        if (letGo().contains(note.taking))
            return true;
    }
    // Notes of older versions name this machine by its name alone.
    if (note.host == Machine() || note.host == QSysInfo::machineHostName())
        return OwnerOf(note.owner.section(QLatin1Char(':'), 0, 0).toLongLong()) != note.owner;
    // A holder elsewhere renews by advancing his count (and time): one this program has seen
    // standing still for a lease is gone, whatever the machines' clocks say.
    if (note.unmovedMs > qint64(kLeaseSeconds) * 1000)
        return true;
    // Exactly 120 seconds still counts as held: renewed at 1000, a note is gone at 1121, not at
    // 1120.
    return note.sharedClock && note.renewed && note.now - *note.renewed > kLeaseSeconds;
}

// Call it inside a transaction and roll back on false: notes ahead of the one that had changed are
// already deleted by then. An empty list answers true.
bool DropGone(CDatabase& db, const QString& table, const QList<QPair<QString, QVariant>>& key, const QList<Note>& notes)
{
    for (const Note& note : notes) {
        std::vector<QVariant> params{table, CDocumentRow::KeyText(key), note.host, note.owner};
        QString sql = QStringLiteral("DELETE FROM [DocumentMarks] WHERE [MarkTable] = ? AND [MarkKey] = ? AND [Host] = ? "
                                     "AND [Owner] = ?");
        if (note.taking.isEmpty()) {
            sql += QStringLiteral(" AND [Taking] IS NULL");
        } else {
            sql += QStringLiteral(" AND [Taking] = ?");
            params.push_back(note.taking);
        }
        // The lease values are part of the condition, so a holder who renewed after the reading
        // keeps his note. Absent values need IS NULL, since "= NULL" matches nothing.
        for (const auto& [column, value] : {std::pair{QStringLiteral("[Renewed]"), note.renewed},
                                            std::pair{QStringLiteral("[Renewals]"), note.renewals}}) {
            if (value) {
                sql += QStringLiteral(" AND %1 = ?").arg(column);
                params.push_back(*value);
            } else {
                sql += QStringLiteral(" AND %1 IS NULL").arg(column);
            }
        }
        OdbcStatement st(db);
        st.prepare(db.rewrite(sql));
        st.bindParameters(params);
        st.execute();
        if (st.rowCount() < 1)
            return false;
    }
    return true;
}

// Known to this process only; other programs go on judging the note by its process or its lease.
void LetGo(const QString& taking)
{
    QMutexLocker locked(&letGoLock());
    letGo().insert(taking);
}

void EnsureTable(CDatabase& db)
{
    try {
        // The condition is never true, so the probe reads no notes and fails only if the statement
        // itself cannot run. If it failed for another reason than a missing table, the CREATE's
        // own exception reaches the caller.
        run(db, QStringLiteral("SELECT COUNT(*) FROM [DocumentMarks] WHERE 1 = 0"), {});
    } catch (const CDBException&) {
        run(db,
            QStringLiteral("CREATE TABLE [DocumentMarks] ([MarkTable] TEXT(50) NOT NULL, [MarkKey] TEXT(255) NOT NULL, "
                           "[Host] TEXT(255) NOT NULL, [Owner] TEXT(255) NOT NULL, [Taking] TEXT(40), [UserID] TEXT(50), "
                           "[Renewed] LONG, [Renewals] LONG)"),
            {});
        return;
    }
    // A table of the version before takings and leases.
    try {
        run(db, QStringLiteral("SELECT COUNT([Taking]) FROM [DocumentMarks] WHERE 1 = 0"), {});
    } catch (const CDBException&) {
        // The added columns are nullable, so existing notes stay valid with NULL in them, which
        // NotesOf reads as absent.
        run(db, QStringLiteral("ALTER TABLE [DocumentMarks] ADD [Taking] TEXT(40)"), {});
        run(db, QStringLiteral("ALTER TABLE [DocumentMarks] ADD [UserID] TEXT(50)"), {});
        run(db, QStringLiteral("ALTER TABLE [DocumentMarks] ADD [Renewed] LONG"), {});
    }
    // And before leases were counted.
    try {
        run(db, QStringLiteral("SELECT COUNT([Renewals]) FROM [DocumentMarks] WHERE 1 = 0"), {});
    } catch (const CDBException&) {
        run(db, QStringLiteral("ALTER TABLE [DocumentMarks] ADD [Renewals] LONG"), {});
    }
}

int ClearOrphaned(CDatabase& db)
{
    // A table name cannot be bound as a parameter and goes into the SQL as text, so only a plain
    // bracketed name read from the notes is let through.
    static const QRegularExpression tableName(QStringLiteral("^\\[[A-Za-z0-9_ -]+\\]$"));
    EnsureTable(db);
    QList<QPair<QString, QString>> rows;
    {
        OdbcStatement st(db);
        // A row with several holders comes once, since freeIfGone deals with all its notes
        // together. The list is read whole and the statement closed before any deleting starts.
        st.execDirect(db.rewrite(QStringLiteral("SELECT DISTINCT [MarkTable], [MarkKey] FROM [DocumentMarks]")));
        while (st.fetch())
            rows << qMakePair(st.getText(1), st.getText(2));
    }
    int cleared = 0;
    for (const auto& [table, keyText] : rows) {
        // Text that does not parse as a key gives an empty list, and the row is skipped below
        // rather than updated without a key condition.
        const QList<QPair<QString, QVariant>> key = CDocumentRow::KeyFromText(keyText);
        if (tableName.match(table).hasMatch() && !key.isEmpty() && freeIfGone(db, CDocumentRow(table, QString(), key)))
            ++cleared;
    }
    return cleared;
}

} // namespace DocumentMarks
