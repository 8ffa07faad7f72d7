#pragma once

#include "Database.h"
#include "OdbcStatement.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <sys/stat.h>
#include <thread>

// How a test waits for another process, thread or server: on the thing it waits for, with a
// bound far beyond any load, so that a wait fails only when the thing never comes. A child
// process started, logged in and at its save takes seconds on a machine whose cores are held
// busy several times over, and the office suite's first start there minutes; Qt's watchdog
// ends a test row after half an hour and ctest a run after forty-five minutes.
namespace TestWait {

constexpr int kBoundMs = 600000;

// Waits for a child process's end: true once it has ended (false for one that never started).
// QProcess::waitForFinished alone is false for a process whose end an event loop the test ran
// (a dialog, a QTRY) has already seen, which a busy machine makes likely. A process that bounds
// its own run is given a bound beyond its own.
inline bool Ended(QProcess& process, int boundMs = kBoundMs)
{
    return process.error() != QProcess::FailedToStart &&
           (process.state() == QProcess::NotRunning || process.waitForFinished(boundMs));
}

// True once the child process has ended by itself with exit code 0.
inline bool EndedWell(QProcess& process)
{
    return Ended(process) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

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
    st.execDirect(
        QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                       "wait_event_type = 'Lock'"));
    return st.fetch() ? st.getText(1).toInt() : 0;
}

// For another user's save that must come while this user's save waits for his lock: true once
// as many sessions of the database as asked wait for a lock (PostgreSQL; watch on a connection
// of its own, outside a transaction, which would keep its first view of the waits). SQLite
// shows no waits: the waiting save is given half a second to reach its wait, well inside the
// busy time-out. False when ended() came first, or after the tests' bound.
inline bool UntilAnotherWaits(CDatabase& watch, const std::function<bool()>& ended, int sessions = 1)
{
    if (watch.engine() != SqlEngine::PostgreSQL) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return !ended();
    }
    bool waiting = false;
    Until([&] { return (waiting = LockWaiters(watch) >= sessions) || ended(); });
    return waiting;
}

// How many times longer than its own CPU time a fixed piece of work takes now: 1 on a machine
// with a core to spare, about the runnable work over the cores on a busy one. A test that
// holds the program to a time of its own (a speed goal, the margin over a time-out the
// program bounds) grows the margin with it, never the program's own bound.
inline double Slowness()
{
    const auto cpuNs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
    };
    QElapsedTimer wall;
    wall.start();
    const double cpuBefore = cpuNs();
    volatile std::uint64_t sum = 0;
    for (std::uint64_t i = 0; i < 20000000; ++i)
        sum = sum + i * i;
    const double cpu = cpuNs() - cpuBefore;
    return cpu > 0 ? std::max(1.0, double(wall.nsecsElapsed()) / cpu) : 1.0;
}

// A time a quiet machine keeps, grown with how much slower this one runs now.
inline qint64 Scaled(qint64 quietMs)
{
    return qint64(double(quietMs) * Slowness());
}

// Whether the process holds a lock (flock or POSIX) on the file, as /proc/locks lists them.
inline bool HoldsLockOn(qint64 pid, const QString& path)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    const QByteArray inode = ':' + QByteArray::number(static_cast<qulonglong>(info.st_ino));
    // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"; waiting locks are marked "->".
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6 && fields.at(1) != "->" && fields.at(4) == QByteArray::number(pid) &&
            fields.at(5).endsWith(inode))
            return true;
    }
    return false;
}

} // namespace TestWait
