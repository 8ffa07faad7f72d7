#include "DocumentMarks.h"

#include "DBException.h"
#include "Database.h"
#include "DocumentRow.h"
#include "EmployeeTables.h"
#include "OdbcStatement.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>

#include <algorithm>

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
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 19 ? QString::fromLatin1(fields[19]) : QString();
}

void run(CDatabase& db, const QString& sql, const std::vector<QVariant>& params)
{
    OdbcStatement st(db);
    st.prepare(db.rewrite(sql));
    st.bindParameters(params);
    st.execute();
}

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

// Clears the row's mark when every holder noted is gone, in one transaction: false when one
// still holds it, it has no note, or the notes changed meanwhile.
bool freeIfGone(CDatabase& db, const CDocumentRow& row)
{
    const QList<DocumentMarks::Note> notes = DocumentMarks::NotesOf(db, row.table(), row.key());
    if (notes.isEmpty() || std::any_of(notes.cbegin(), notes.cend(),
                                       [](const DocumentMarks::Note& note) { return !DocumentMarks::Gone(note); }))
        return false;
    if (!db.BeginTrans())
        return false;
    try {
        const EmployeeWriteNeedsNoHold advice("a document's in-use mark, which holds nothing of the employee");
        if (!DocumentMarks::DropGone(db, row.table(), row.key(), notes)) {
            db.Rollback();
            return false;
        }
        std::vector<QVariant> params{false};
        const QString condition = row.KeyCondition(params);
        params.push_back(row.table());
        params.push_back(CDocumentRow::KeyText(row.key()));
        run(db,
            QStringLiteral("UPDATE %1 SET [InUse] = ? WHERE %2 AND NOT EXISTS (SELECT 1 FROM [DocumentMarks] WHERE "
                           "[MarkTable] = ? AND [MarkKey] = ?)")
                .arg(row.table(), condition),
            params);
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

QString OwnerOf(qint64 processId)
{
    const QString start = startOf(processId);
    return start.isEmpty() ? QString() : QStringLiteral("%1:%2:%3").arg(processId).arg(start, bootId());
}

QString Clock(CDatabase& db)
{
    // The database's own clock, so that the machines sharing it need not agree on the time.
    return db.engine() == SqlEngine::PostgreSQL ? QStringLiteral("CAST(floor(date_part('epoch', clock_timestamp())) AS BIGINT)")
                                                : QStringLiteral("CAST(strftime('%s', 'now') AS INTEGER)");
}

QList<Note> NotesOf(CDatabase& db, const QString& table, const QList<QPair<QString, QVariant>>& key)
{
    OdbcStatement st(db);
    st.prepare(db.rewrite(QStringLiteral("SELECT [Host], [Owner], [Taking], [UserID], [Renewed], %1 FROM [DocumentMarks] "
                                         "WHERE [MarkTable] = ? AND [MarkKey] = ?")
                              .arg(Clock(db))));
    st.bindParameters({table, CDocumentRow::KeyText(key)});
    st.execute();
    QList<Note> notes;
    while (st.fetch()) {
        Note note{st.getText(1), st.getText(2), st.getText(3), st.getText(4), std::nullopt, 0};
        const QString renewed = st.getText(5);
        if (!renewed.isEmpty())
            note.renewed = renewed.toLongLong();
        note.now = st.getText(6).toLongLong();
        notes << note;
    }
    return notes;
}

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
    return note.renewed && note.now - *note.renewed > kLeaseSeconds;
}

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
        if (note.renewed) {
            sql += QStringLiteral(" AND [Renewed] = ?");
            params.push_back(*note.renewed);
        } else {
            sql += QStringLiteral(" AND [Renewed] IS NULL");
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

void LetGo(const QString& taking)
{
    QMutexLocker locked(&letGoLock());
    letGo().insert(taking);
}

void EnsureTable(CDatabase& db)
{
    try {
        run(db, QStringLiteral("SELECT COUNT(*) FROM [DocumentMarks] WHERE 1 = 0"), {});
    } catch (const CDBException&) {
        run(db,
            QStringLiteral("CREATE TABLE [DocumentMarks] ([MarkTable] TEXT(50) NOT NULL, [MarkKey] TEXT(255) NOT NULL, "
                           "[Host] TEXT(255) NOT NULL, [Owner] TEXT(255) NOT NULL, [Taking] TEXT(40), [UserID] TEXT(50), "
                           "[Renewed] LONG)"),
            {});
        return;
    }
    // A table of the version before takings and leases.
    try {
        run(db, QStringLiteral("SELECT COUNT([Taking]) FROM [DocumentMarks] WHERE 1 = 0"), {});
    } catch (const CDBException&) {
        run(db, QStringLiteral("ALTER TABLE [DocumentMarks] ADD [Taking] TEXT(40)"), {});
        run(db, QStringLiteral("ALTER TABLE [DocumentMarks] ADD [UserID] TEXT(50)"), {});
        run(db, QStringLiteral("ALTER TABLE [DocumentMarks] ADD [Renewed] LONG"), {});
    }
}

int ClearOrphaned(CDatabase& db)
{
    static const QRegularExpression tableName(QStringLiteral("^\\[[A-Za-z0-9_ -]+\\]$"));
    EnsureTable(db);
    QList<QPair<QString, QString>> rows;
    {
        OdbcStatement st(db);
        st.execDirect(db.rewrite(QStringLiteral("SELECT DISTINCT [MarkTable], [MarkKey] FROM [DocumentMarks]")));
        while (st.fetch())
            rows << qMakePair(st.getText(1), st.getText(2));
    }
    int cleared = 0;
    for (const auto& [table, keyText] : rows) {
        const QList<QPair<QString, QVariant>> key = CDocumentRow::KeyFromText(keyText);
        if (tableName.match(table).hasMatch() && !key.isEmpty() && freeIfGone(db, CDocumentRow(table, QString(), key)))
            ++cleared;
    }
    return cleared;
}

} // namespace DocumentMarks
