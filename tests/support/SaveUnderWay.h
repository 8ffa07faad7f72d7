#pragma once

#include "Database.h"
#include "MessageBoxRecorder.h"
#include "OdbcStatement.h"
#include "TestDatabase.h"
#include "TestWait.h"

#include <atomic>
#include <memory>
#include <thread>

// Another user's save under way on PostgreSQL: his statement written in a transaction of his
// own, not yet committed. He commits once a session waits for one of his locks (the program's
// work under test, holding what he wrote), or once the test says that work has ended without
// waiting for him.
class SaveUnderWay
{
public:
    SaveUnderWay(const QString& connect, const QString& sql) : m_db(TestDb::open(connect))
    {
        MessageBoxRecorder::SetAnotherUsersConnection(m_db.get(), true);
        m_db->BeginTrans();
        OdbcStatement(*m_db).execDirect(m_db->rewrite(sql));
        m_committer = std::thread([this, connect] {
            auto watching = TestDb::open(connect);
            TestWait::Until([&] { return m_ended || TestWait::LockWaiters(*watching) > 0; });
            m_db->CommitTrans();
        });
    }
    ~SaveUnderWay() { ended(); }
    SaveUnderWay(const SaveUnderWay&) = delete;
    SaveUnderWay& operator=(const SaveUnderWay&) = delete;

    // The work under test has ended: his save is committed if it was not yet.
    void ended()
    {
        m_ended = true;
        if (m_committer.joinable())
            m_committer.join();
        if (m_db) {
            MessageBoxRecorder::SetAnotherUsersConnection(m_db.get(), false);
            m_db.reset();
        }
    }

private:
    std::unique_ptr<CDatabase> m_db;
    std::atomic<bool> m_ended{false};
    std::thread m_committer;
};
