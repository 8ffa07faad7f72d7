#include "NextKey.h"

#include "DBException.h"
#include "Database.h"
#include "EmployeeTables.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "SavePause.h"

#include <QByteArray>
#include <QVariant>
#include <algorithm>
#include <utility>

namespace {

QString nextKeyBracketed(const QString& name)
{
    return name.startsWith(QLatin1Char('[')) ? name : QLatin1Char('[') + name + QLatin1Char(']');
}

KeyOutsideTransactionGuard& keyGuard()
{
    static KeyOutsideTransactionGuard guard;
    return guard;
}

// The lock's number for a table: the same in every process, whatever the case of the name
// (names compare without case), so that every maker of one table's keys meets the others.
qint32 keyMakerLockNumber(const QString& table)
{
    quint32 hash = 2166136261u; // FNV-1a
    for (const char c : table.toLower().toUtf8()) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<qint32>(hash);
}

const QString kHighestKeys = QStringLiteral("HighestKeyGiven");

// The table's name as the highest keys name it: without brackets, in lower case.
QString keyTableName(const QString& bracketed)
{
    return bracketed.mid(1, bracketed.size() - 2).toLower();
}

// Whether the database has the table (one made before it was added has not): read from the
// catalogue once a connection.
bool KeepsHighestKeys(CDatabase& db)
{
    return db.columnType(kHighestKeys, QStringLiteral("HighestKey")) != 0;
}

} // namespace

KeyOutsideTransactionGuard SetKeyOutsideTransactionGuard(KeyOutsideTransactionGuard guard)
{
    return std::exchange(keyGuard(), std::move(guard));
}

CNextKey::CNextKey(CDatabase& db, const QString& table, const QString& column, long defaultKey)
    : m_db(db), m_table(nextKeyBracketed(table)), m_column(nextKeyBracketed(column)), m_defaultKey(defaultKey)
{
}

void CNextKey::Hold() const
{
    if (!m_db.InTransaction()) {
        if (const KeyOutsideTransactionGuard& guard = keyGuard())
            guard(m_table);
        return;
    }
    OdbcStatement st(m_db);
    if (m_db.engine() == SqlEngine::SQLite) {
        // SQLite locks the whole database: no row needs to change for the lock.
        const EmployeeWriteNeedsNoHold theHoldItself("changes no row");
        st.execDirect(m_db.rewrite(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE 1 = 0").arg(m_table, m_column)));
        return;
    }
    // The first number is the makers' own ("KEYS"), apart from the new employees' hold; the
    // second the table's.
    st.execDirect(QStringLiteral("SELECT pg_advisory_xact_lock(1262836051, %1)").arg(keyMakerLockNumber(m_table)));
    while (st.fetch()) {
    }
}

long CNextKey::NextKey() const
{
    Hold();
    OdbcStatement st(m_db);
    st.execDirect(m_db.rewrite(QStringLiteral("SELECT MAX(%1) AS [Total] FROM %2").arg(m_column, m_table)));
    const QString highest = st.fetch() ? st.getText(1) : QString();
    bool whole = false;
    const long largest = highest.toLong(&whole);
    long key = highest.isEmpty() ? m_defaultKey : (whole ? largest : long(highest.toDouble())) + 1;
    if (KeepsHighestKeys(m_db)) {
        OdbcStatement given(m_db);
        given.prepare(m_db.rewrite(QStringLiteral("SELECT [HighestKey] FROM [%1] WHERE [KeyTable] = ?").arg(kHighestKeys)));
        given.bindParameters({QVariant(keyTableName(m_table))});
        given.execute();
        if (given.fetch())
            key = std::max(key, long(given.getText(1).toLongLong()) + 1);
        Remember(key);
    }
    return key;
}

void CNextKey::Remember(long key) const
{
    if (!KeepsHighestKeys(m_db))
        return;
    // The maker's own row, written under the hold every maker of the table's keys takes.
    const EmployeeWriteNeedsNoHold makersRow("the key maker's own row, under its hold");
    const QString table = keyTableName(m_table);
    OdbcStatement update(m_db);
    update.prepare(m_db.rewrite(QStringLiteral("UPDATE [%1] SET [HighestKey] = ? WHERE [KeyTable] = ?").arg(kHighestKeys)));
    update.bindParameters({QVariant(qlonglong(key)), QVariant(table)});
    update.execute();
    if (update.rowCount() > 0)
        return;
    OdbcStatement insert(m_db);
    insert.prepare(m_db.rewrite(QStringLiteral("INSERT INTO [%1] ([KeyTable], [HighestKey]) VALUES (?, ?)").arg(kHighestKeys)));
    insert.bindParameters({QVariant(table), QVariant(qlonglong(key))});
    insert.execute();
}

bool CNextKey::GetNextKey(long* key) const
{
    try {
        *key = NextKey();
    } catch (const CDBException& e) {
        if (!e.m_strError.isEmpty())
            AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    PauseBeforeWrite();
    return true;
}
