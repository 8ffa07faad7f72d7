#pragma once

#include "DBException.h"
#include "Database.h"
#include "HeldWriteLock.h"
#include "MessageBoxRecorder.h"
#include "OdbcStatement.h"
#include "SavePause.h"
#include "TestDatabase.h"

#include <memory>

// Another user who, at the program's first pause between a save's checks and its write
// (SavePause.h), tries for a moment to take the write lock of rows (on SQLite the whole
// database, BEGIN IMMEDIATE; on PostgreSQL the rows the condition names, FOR UPDATE) and keeps
// what he took until release() or the end. A save that holds what it writes before it reads
// and pauses keeps him out; one that takes its lock only at its write meets his there, after
// its checks, and waits out the program's time-out to be refused as busy, as it would be
// refused busy on SQLite for any write committed between a read and its write.
class LockAtThePause
{
public:
    LockAtThePause(const QString& connect, const QString& table, const QString& condition)
        : m_db(TestDb::open(HeldWriteLock::ShortLockWait(connect))), m_table(table), m_condition(condition)
    {
        MessageBoxRecorder::SetAnotherUsersConnection(m_db.get(), true);
        SetSavePauseHook([this] { take(); });
    }
    ~LockAtThePause()
    {
        SetSavePauseHook({});
        release();
        MessageBoxRecorder::SetAnotherUsersConnection(m_db.get(), false);
    }
    LockAtThePause(const LockAtThePause&) = delete;
    LockAtThePause& operator=(const LockAtThePause&) = delete;

    // Whether a save paused, and whether he then took the lock (released since or not).
    bool came() const { return m_came; }
    bool taken() const { return m_taken; }

    void release()
    {
        if (!m_holding)
            return;
        m_holding = false;
        if (TestDb::isPostgres())
            m_db->Rollback();
        else
            OdbcStatement(*m_db).execDirect(QStringLiteral("ROLLBACK"));
    }

private:
    void take()
    {
        if (m_came)
            return;
        m_came = true;
        try {
            if (TestDb::isPostgres()) {
                m_db->BeginTrans();
                OdbcStatement st(*m_db);
                st.execDirect(m_db->rewrite(
                    QStringLiteral("SELECT * FROM %1 WHERE %2 FOR UPDATE").arg(m_table, m_condition)));
                while (st.fetch()) {
                }
            } else {
                OdbcStatement(*m_db).execDirect(QStringLiteral("BEGIN IMMEDIATE"));
            }
            m_taken = m_holding = true;
        } catch (const CDBException&) {
            if (m_db->InTransaction())
                m_db->Rollback();
        }
    }

    std::unique_ptr<CDatabase> m_db;
    QString m_table;
    QString m_condition;
    bool m_came = false;
    bool m_taken = false;
    bool m_holding = false;
};
