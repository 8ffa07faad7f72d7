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
// (SavePause.h), tries to store a change of his own (committed at once). A save that holds
// what its checks read keeps him waiting: his connection gives up after a fraction of a second
// (HeldWriteLock::ShortLockWait), and stored() is false. One that holds nothing lets his change
// in between its check and its commit.
class ChangeAtThePause
{
public:
    ChangeAtThePause(const QString& connect, const QString& sql)
        : m_db(TestDb::open(HeldWriteLock::ShortLockWait(connect))), m_sql(sql)
    {
        MessageBoxRecorder::SetAnotherUsersConnection(m_db.get(), true);
        SetSavePauseHook([this] { change(); });
    }
    ~ChangeAtThePause()
    {
        SetSavePauseHook({});
        MessageBoxRecorder::SetAnotherUsersConnection(m_db.get(), false);
    }
    ChangeAtThePause(const ChangeAtThePause&) = delete;
    ChangeAtThePause& operator=(const ChangeAtThePause&) = delete;

    bool came() const { return m_came; }
    bool stored() const { return m_stored; }

private:
    void change()
    {
        if (m_came)
            return;
        m_came = true;
        try {
            OdbcStatement(*m_db).execDirect(m_db->rewrite(m_sql));
            m_stored = true;
        } catch (const CDBException&) {
        }
    }

    std::unique_ptr<CDatabase> m_db;
    QString m_sql;
    bool m_came = false;
    bool m_stored = false;
};
