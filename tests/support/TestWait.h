#pragma once

#include "Database.h"
#include "OdbcStatement.h"

#include <QDeadlineTimer>
#include <chrono>
#include <functional>
#include <thread>

// How a test waits for another process, thread or server: on the thing it waits for, with a
// bound far beyond any load, so that a wait fails only when the thing never comes. A child
// process started, logged in and at its save takes seconds on a machine whose cores are held
// busy several times over; ctest ends a run after fifteen minutes.
namespace TestWait {

constexpr int kBoundMs = 180000;

// Polls, without the event loop (for a thread of the test's own), until the condition holds;
// false once the bound has passed.
inline bool Until(const std::function<bool()>& holds, int boundMs = kBoundMs)
{
    const QDeadlineTimer deadline(boundMs);
    while (!holds()) {
        if (deadline.hasExpired())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// PostgreSQL: how many sessions of the connection's database wait for another's lock.
inline int LockWaiters(CDatabase& watch)
{
    OdbcStatement st(watch);
    st.execDirect(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                                 "wait_event_type = 'Lock'"));
    return st.fetch() ? st.getText(1).toInt() : 0;
}

} // namespace TestWait
