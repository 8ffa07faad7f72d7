#pragma once

#include "Database.h"
#include "HeldWriteLock.h"
#include "OdbcStatement.h"
#include "TestDatabase.h"
#include "TestWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

// Two users making a key of one table at the same moment, each through the program's own
// save, the other user in a process of his own (the test program run again on one test
// function, which reads what it is to do from PERSONNEL_TEST_OTHER_USER). A third user's
// write lock stops each save where it first writes (PostgreSQL: a share lock of the table,
// which reads pass, so each save has read whatever it reads unheld; SQLite: the database's
// write lock), until both saves are under way; then it opens. Without a hold of the key's
// maker both would have read the same highest key by then.
class KeyMakerGate
{
public:
    KeyMakerGate(const QString& connect, const QString& table)
        : m_gate(std::make_unique<HeldWriteLock>(connect, table)), m_watch(TestDb::open(connect))
    {
    }
    ~KeyMakerGate()
    {
        release();
        if (m_opener.joinable())
            m_opener.join();
        if (m_process.state() != QProcess::NotRunning)
            m_process.waitForFinished(TestWait::kBoundMs);
    }
    KeyMakerGate(const KeyMakerGate&) = delete;
    KeyMakerGate& operator=(const KeyMakerGate&) = delete;

    // Starts the other user on the test function with the lines given; true once his save is
    // under way: waiting at the gate (PostgreSQL), or a moment after he said so (UnderWay).
    bool StartOtherUser(const QString& testClass, const QString& function, const QStringList& lines)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PERSONNEL_TEST_OTHER_USER"), lines.join(QLatin1Char('\n')));
        env.insert(QStringLiteral("PERSONNEL_TEST_UNDER_WAY"), underWayFile());
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QCoreApplication::applicationFilePath(), {testClass, function});
        return m_process.waitForStarted(TestWait::kBoundMs) && waitForWaiters(1);
    }

    // From then on, in a thread of its own: once this user's save waits too, the gate opens.
    void OpenWhenBothWait()
    {
        m_opener = std::thread([this] {
            waitForWaiters(2);
            release();
        });
    }

    // The other user's end: empty when his run passed, else what it printed.
    QString OtherUsersEnd()
    {
        if (m_opener.joinable())
            m_opener.join();
        release();
        const bool passed = TestWait::EndedWell(m_process);
        const QString printed = QString::fromLocal8Bit(m_process.readAll());
        return passed ? QString() : printed + QStringLiteral("\nThe other user's run failed.");
    }

    // What the other user is to do, one line an item; empty in a run of the tests' own.
    static QStringList OtherUserLines()
    {
        return qEnvironmentVariable("PERSONNEL_TEST_OTHER_USER").split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Said by the other user just before his save (nothing in a run of the tests' own).
    static void UnderWay()
    {
        const QString file = qEnvironmentVariable("PERSONNEL_TEST_UNDER_WAY");
        if (file.isEmpty())
            return;
        QFile mark(file);
        (void)mark.open(QIODevice::WriteOnly);
    }

private:
    QString underWayFile() const { return m_dir.filePath(QStringLiteral("under-way")); }

    // PostgreSQL: as many sessions wait for a lock. SQLite, which shows no waits: the other
    // user said his save began, and each waiting save is given the time to reach the gate,
    // well inside the busy time-out. False after the tests' bound, or when the other user
    // ended before he waited.
    bool waitForWaiters(int sessions)
    {
        bool reached = false;
        TestWait::Until([&] {
            if (TestDb::isPostgres())
                reached = TestWait::LockWaiters(*m_watch) >= sessions;
            else
                reached = QFile::exists(underWayFile());
            return reached || (sessions == 1 && m_process.state() == QProcess::NotRunning);
        });
        if (reached && !TestDb::isPostgres())
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
        return reached;
    }
    void release()
    {
        const std::lock_guard lock(m_releasing);
        if (m_gate)
            m_gate->release();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<HeldWriteLock> m_gate;
    std::unique_ptr<CDatabase> m_watch;
    QProcess m_process;
    std::thread m_opener;
    std::mutex m_releasing;
};
