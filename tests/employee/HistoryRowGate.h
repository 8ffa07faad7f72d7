#pragma once

#include "Database.h"
#include "MessageBoxRecorder.h"
#include "OdbcStatement.h"
#include "TestDatabase.h"
#include "TestWait.h"

#include <QStringList>
#include <chrono>
#include <memory>
#include <thread>

// PostgreSQL: a third user's uncommitted rows of an employee's job or pay history on the days
// other users' saves are about to add, so that each of those saves waits at its own row, after
// everything it read, until release(): two saves are then certain to be under way together.
class HistoryRowGate
{
public:
    HistoryRowGate(const QString& connect, const QString& table, long empid, const QStringList& days)
        : m_db(TestDb::open(connect)), m_watch(TestDb::open(connect))
    {
        // A third user's rows, written by the test, under no hold of the program's.
        MessageBoxRecorder::SetAnotherUsersConnection(m_db.get(), true);
        m_db->BeginTrans();
        for (const QString& day : days)
            m_db->ExecuteSQL(QStringLiteral("INSERT INTO %1 ([empid], [datefrom]) VALUES (%2, #%3#)")
                                 .arg(table)
                                 .arg(empid)
                                 .arg(day));
    }
    ~HistoryRowGate()
    {
        release();
        MessageBoxRecorder::SetAnotherUsersConnection(m_db.get(), false);
    }
    HistoryRowGate(const HistoryRowGate&) = delete;
    HistoryRowGate& operator=(const HistoryRowGate&) = delete;

    // Once as many sessions of the database wait for a lock (false after the tests' bound).
    // From one thread at a time.
    bool waitForWaiters(int sessions)
    {
        return TestWait::Until([&] { return TestWait::LockWaiters(*m_watch) >= sessions; });
    }
    void release()
    {
        if (m_db && m_db->InTransaction())
            m_db->Rollback();
    }

private:
    std::unique_ptr<CDatabase> m_db;
    std::unique_ptr<CDatabase> m_watch;
};
