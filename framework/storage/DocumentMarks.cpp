#include "DocumentMarks.h"

#include "DBException.h"
#include "Database.h"
#include "DocumentRow.h"
#include "OdbcStatement.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>

namespace {

QString bootId()
{
    QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed() : QString();
}

// The machine: its name, and its id where it has one, since machines made from one image
// (or given one name) share a database as easily as any others.
QString machine()
{
    static const QString name = [] {
        QFile file(QStringLiteral("/etc/machine-id"));
        const QString id = file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed() : QString();
        return id.isEmpty() ? QSysInfo::machineHostName() : QSysInfo::machineHostName() + QLatin1Char(' ') + id;
    }();
    return name;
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

void ensureTable(CDatabase& db)
{
    try {
        run(db, QStringLiteral("SELECT COUNT(*) FROM [DocumentMarks] WHERE 1 = 0"), {});
        return;
    } catch (const CDBException&) {
    }
    run(db,
        QStringLiteral("CREATE TABLE [DocumentMarks] ([MarkTable] TEXT(50) NOT NULL, [MarkKey] TEXT(255) NOT NULL, "
                       "[Host] TEXT(255) NOT NULL, [Owner] TEXT(255) NOT NULL)"),
        {});
}

} // namespace

namespace DocumentMarks {

QString OwnerOf(qint64 processId)
{
    const QString start = startOf(processId);
    return start.isEmpty() ? QString() : QStringLiteral("%1:%2:%3").arg(processId).arg(start, bootId());
}

void Noted(CDatabase& db, const QString& table, const QList<QPair<QString, QVariant>>& key, bool inUse)
{
    const QString markKey = CDocumentRow::KeyText(key);
    try {
        run(db, QStringLiteral("DELETE FROM [DocumentMarks] WHERE [MarkTable] = ? AND [MarkKey] = ?"), {table, markKey});
        if (inUse)
            run(db, QStringLiteral("INSERT INTO [DocumentMarks] ([MarkTable], [MarkKey], [Host], [Owner]) VALUES (?, ?, ?, ?)"),
                {table, markKey, machine(), OwnerOf(QCoreApplication::applicationPid())});
    } catch (const CDBException&) {
    }
}

bool HeldHere(CDatabase& db, const QString& table, const QList<QPair<QString, QVariant>>& key)
{
    try {
        OdbcStatement st(db);
        st.prepare(db.rewrite(
            QStringLiteral("SELECT [Host], [Owner] FROM [DocumentMarks] WHERE [MarkTable] = ? AND [MarkKey] = ?")));
        st.bindParameters({table, CDocumentRow::KeyText(key)});
        st.execute();
        return st.fetch() && st.getText(1) == machine() &&
               st.getText(2) == OwnerOf(QCoreApplication::applicationPid());
    } catch (const CDBException&) {
        return false;
    }
}

int ClearOrphaned(CDatabase& db)
{
    static const QRegularExpression tableName(QStringLiteral("^\\[[A-Za-z0-9_ -]+\\]$"));
    ensureTable(db);
    struct Mark
    {
        QString table;
        QString key;
        QString owner;
    };
    QList<Mark> ended;
    {
        OdbcStatement st(db);
        // Notes of older versions name the machine by its name alone.
        st.prepare(db.rewrite(
            QStringLiteral("SELECT [MarkTable], [MarkKey], [Owner] FROM [DocumentMarks] WHERE [Host] IN (?, ?)")));
        st.bindParameters({machine(), QSysInfo::machineHostName()});
        st.execute();
        while (st.fetch()) {
            const QString owner = st.getText(3);
            if (OwnerOf(owner.section(QLatin1Char(':'), 0, 0).toLongLong()) != owner)
                ended << Mark{st.getText(1), st.getText(2), owner};
        }
    }
    int cleared = 0;
    for (const Mark& mark : ended) {
        const QList<QPair<QString, QVariant>> key = CDocumentRow::KeyFromText(mark.key);
        if (tableName.match(mark.table).hasMatch() && !key.isEmpty() &&
            CDocumentRow(mark.table, QString(), key).Write(db, std::nullopt, false))
            ++cleared;
        run(db, QStringLiteral("DELETE FROM [DocumentMarks] WHERE [MarkTable] = ? AND [MarkKey] = ? AND [Owner] = ?"),
            {mark.table, mark.key, mark.owner});
    }
    return cleared;
}

} // namespace DocumentMarks
