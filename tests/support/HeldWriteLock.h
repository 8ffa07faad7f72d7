#pragma once

#include "Database.h"
#include "MessageBoxRecorder.h"
#include "OdbcStatement.h"
#include "TestDatabase.h"

#include <QRegularExpression>
#include <memory>

// Another user's open transaction that holds the write lock of a table's rows: on SQLite the
// whole database (BEGIN IMMEDIATE), on PostgreSQL the rows the condition names (FOR UPDATE).
// Lasts until release() or the end of the object. A connection opened on ShortLockWait gives up
// waiting for such a lock after a fraction of a second, so that a test does not wait out
// the program's own time-out.
class HeldWriteLock
{
public:
    HeldWriteLock(const QString& connect, const QString& table, const QString& condition)
        : m_db(TestDb::open(connect))
    {
        MessageBoxRecorder::SetAnotherUsersConnection(m_db.get(), true);
        if (TestDb::isPostgres()) {
            m_db->BeginTrans();
            OdbcStatement st(*m_db);
            st.execDirect(
                m_db->rewrite(QStringLiteral("SELECT * FROM %1 WHERE %2 FOR UPDATE").arg(table, condition)));
            while (st.fetch()) {
            }
        } else {
            OdbcStatement(*m_db).execDirect(QStringLiteral("BEGIN IMMEDIATE"));
        }
    }
    // Every write into the table: on SQLite the whole database, on PostgreSQL a share lock of
    // the table, which reads pass.
    HeldWriteLock(const QString& connect, const QString& table) : m_db(TestDb::open(connect))
    {
        MessageBoxRecorder::SetAnotherUsersConnection(m_db.get(), true);
        if (TestDb::isPostgres()) {
            m_db->BeginTrans();
            OdbcStatement(*m_db).execDirect(m_db->rewrite(QStringLiteral("LOCK TABLE %1 IN SHARE MODE").arg(table)));
        } else {
            OdbcStatement(*m_db).execDirect(QStringLiteral("BEGIN IMMEDIATE"));
        }
    }
    ~HeldWriteLock() { release(); }
    HeldWriteLock(const HeldWriteLock&) = delete;
    HeldWriteLock& operator=(const HeldWriteLock&) = delete;

    void release()
    {
        if (!m_db)
            return;
        if (TestDb::isPostgres())
            m_db->Rollback();
        else
            OdbcStatement(*m_db).execDirect(QStringLiteral("ROLLBACK"));
        MessageBoxRecorder::SetAnotherUsersConnection(m_db.get(), false);
        m_db.reset();
    }

    // The connect string with a lock wait of a fraction of a second: SQLite's busy time-out,
    // or PostgreSQL's lock time-out set when the session starts, which the connection keeps
    // as it is shorter than its own.
    static QString ShortLockWait(QString connect)
    {
        if (TestDb::isPostgres())
            return connect + QStringLiteral(";pqopt={options='-c lock_timeout=300'}");
        return connect.replace(QRegularExpression(QStringLiteral("(^|;)Timeout=\\d+")), QStringLiteral("\\1Timeout=150"));
    }

private:
    std::unique_ptr<CDatabase> m_db;
};
