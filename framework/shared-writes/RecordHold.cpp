#include "RecordHold.h"

#include "DBException.h"
#include "Database.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "TableGuards.h"

namespace {

// The tests' write check reads what the transaction holds from the note: the owner the list
// of table guards gives the record's table, and the key.
void noteHeld(CDatabase& db, const QString& table, const std::vector<QVariant>& key)
{
    const TableGuardEntry* guard = TableGuardOf(table);
    if (!CDatabase::HoldsNoted() || !guard || guard->owner.isEmpty())
        return;
    QStringList keys;
    for (const QVariant& value : key)
        keys << db.textKey(value.toString());
    db.NoteHeld(HeldOwnerName(guard->owner, keys));
}

} // namespace

bool HoldRecord(CDatabase& db, const QString& table, const QString& keyColumn, const QVariant& key)
{
    return HoldRecord(db, table, QStringList{keyColumn}, {key});
}

bool HoldRecord(CDatabase& db, const QString& table, const QStringList& keyColumns, const std::vector<QVariant>& key)
{
    const bool sqlite = db.engine() == SqlEngine::SQLite;
    if (sqlite) {
        // SQLite locks the whole database: no row needs to change for the lock.
        OdbcStatement lock(db);
        lock.execDirect(
            db.rewrite(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE 1 = 0").arg(table, keyColumns.value(0))));
    }
    QStringList conditions;
    for (const QString& column : keyColumns)
        conditions << column + QStringLiteral(" = ?");
    OdbcStatement st(db);
    // A row deleted by the transaction the hold waited for is not returned.
    st.prepare(db.rewrite(QStringLiteral("SELECT %2 FROM %1 WHERE %3")
                              .arg(table, keyColumns.value(0), conditions.join(QStringLiteral(" AND ")))) +
               (sqlite ? QString() : QStringLiteral(" FOR UPDATE")));
    st.bindParameters(key);
    st.execute();
    bool found = false;
    while (st.fetch())
        found = true;
    if (found)
        noteHeld(db, table, key);
    return found;
}

bool HoldRecordForSave(CDatabase& db, const QString& table, const QString& keyColumn, const QVariant& key,
                       const QString& deletedMessage)
{
    return HoldRecordForSave(db, table, QStringList{keyColumn}, {key}, deletedMessage);
}

bool HoldNewRecordForSave(CDatabase& db, const QString& table, const QString& keyColumn, const QVariant& key)
{
    return HoldNewRecordForSave(db, table, QStringList{keyColumn}, {key});
}

bool HoldNewRecordForSave(CDatabase& db, const QString& table, const QStringList& keyColumns,
                          const std::vector<QVariant>& key)
{
    try {
        HoldNewRecord(db, table, keyColumns, key);
        return true;
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
    }
    return false;
}

void HoldNewRecord(CDatabase& db, const QString& table, const QStringList& keyColumns, const std::vector<QVariant>& key)
{
    // A record another user has just made under the key is refused by the key at the
    // insert, which undoes whatever this save wrote of its rows.
    (void)HoldRecord(db, table, keyColumns, key);
    // The key is this save's: its rows written under it are refused to a second maker.
    noteHeld(db, table, key);
}

bool HoldRecordForSave(CDatabase& db, const QString& table, const QStringList& keyColumns,
                       const std::vector<QVariant>& key, const QString& deletedMessage)
{
    try {
        if (HoldRecord(db, table, keyColumns, key))
            return true;
        AfxMessageBox(deletedMessage, MB_OK | MB_ICONEXCLAMATION);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
    }
    return false;
}

namespace {

bool findCode(CDatabase& db, const QString& table, const QString& keyColumn, const QVariant& key,
              const QString& pgLock)
{
    const bool sqlite = db.engine() == SqlEngine::SQLite;
    if (sqlite) {
        OdbcStatement lock(db);
        lock.execDirect(db.rewrite(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE 1 = 0").arg(table, keyColumn)));
    }
    OdbcStatement st(db);
    st.prepare(db.rewrite(QStringLiteral("SELECT %2 FROM %1 WHERE %2 = ?").arg(table, keyColumn)) +
               (sqlite ? QString() : pgLock));
    st.bindParameters({key});
    st.execute();
    bool found = false;
    while (st.fetch())
        found = true;
    return found;
}

} // namespace

bool FindCodeHeld(CDatabase& db, const QString& table, const QString& keyColumn, const QVariant& key)
{
    return findCode(db, table, keyColumn, key, QStringLiteral(" FOR KEY SHARE"));
}

bool HoldCodeAsRead(CDatabase& db, const QString& table, const QString& keyColumn, const QVariant& key)
{
    return findCode(db, table, keyColumn, key, QStringLiteral(" FOR SHARE"));
}
