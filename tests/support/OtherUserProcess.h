#pragma once

#include "SavePause.h"
#include "TestWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <atomic>
#include <optional>
#include <thread>
#include <utility>

#include <unistd.h>

// Another user of a test, in a process of his own on the same database: the test program run
// again on one test function, which reads what it is to do from PERSONNEL_TEST_OTHER_USER.
namespace OtherUserProcess {

// What the other user is to do, one line an item; empty in a run of the tests' own.
inline QStringList Lines()
{
    return qEnvironmentVariable("PERSONNEL_TEST_OTHER_USER").split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Runs the test function of the class as the other user, with the lines given, and waits for
// it (for the tests' bound at most). Empty when it passed, else what it printed.
inline QString Run(const QString& testClass, const QString& function, const QStringList& lines)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PERSONNEL_TEST_OTHER_USER"), lines.join(QLatin1Char('\n')));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QCoreApplication::applicationFilePath(), {testClass, function});
    if (TestWait::EndedWell(process))
        return {};
    return QString::fromLocal8Bit(process.readAll()) + QStringLiteral("\nThe other user's run failed.");
}

// The other user's run of the test function, kept running: the function does its part,
// writes "ready" to the file named by PERSONNEL_TEST_OTHER_USER_READY (Ready below) and waits
// until its standard input closes (WaitForTheEnd), as a user's program that holds something
// until he ends it. Ready waits for that, for the tests' bound at most; the end closes its
// input and waits for it.
class Running
{
public:
    Running(const QString& testClass, const QString& function, const QStringList& lines)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PERSONNEL_TEST_OTHER_USER"), lines.join(QLatin1Char('\n')));
        env.insert(QStringLiteral("PERSONNEL_TEST_OTHER_USER_READY"), m_ready.filePath(QStringLiteral("ready")));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QCoreApplication::applicationFilePath(), {testClass, function});
    }
    ~Running() { End(); }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

    // Empty once the other user has done his part; else what he printed.
    QString Ready()
    {
        QDeadlineTimer deadline(TestWait::kBoundMs);
        while (!QFile::exists(m_ready.filePath(QStringLiteral("ready"))) && !deadline.hasExpired() &&
               m_process.state() != QProcess::NotRunning)
            m_process.waitForReadyRead(100);
        if (QFile::exists(m_ready.filePath(QStringLiteral("ready"))))
            return {};
        return QString::fromLocal8Bit(m_process.readAll()) + QStringLiteral("\nThe other user did not get ready.");
    }
    // Ends his program as he would; empty when his run passed.
    QString End()
    {
        // His run is judged once: by its end however it came, also one the test's event loop
        // saw before this was called.
        if (m_ended)
            return *m_ended;
        m_process.closeWriteChannel();
        if (TestWait::EndedWell(m_process))
            return *(m_ended = QString());
        m_process.kill();
        TestWait::Ended(m_process);
        return *(m_ended = QString::fromLocal8Bit(m_process.readAll()) + QStringLiteral("\nThe other user's run failed."));
    }
    QProcess& Process() { return m_process; }

    // In the other user's run: tells the test he is ready.
    static void SayReady()
    {
        QFile ready(qEnvironmentVariable("PERSONNEL_TEST_OTHER_USER_READY"));
        if (ready.open(QIODevice::WriteOnly))
            ready.write("ready");
    }
    // In the other user's run: his next save, at its pause before the write, sets paused,
    // tells the test he is ready and waits there until the file go is there. Undone by
    // SetSavePauseHook({}).
    static void PauseTheNextSaveUntil(const QString& go, bool& paused)
    {
        SetSavePauseHook([&paused, go] {
            if (std::exchange(paused, true))
                return;
            SayReady();
            TestWait::Until([&] { return QFile::exists(go); });
        });
    }
    // In the other user's run: tells the test he is ready, then waits for his end.
    static void WaitForTheEnd()
    {
        SayReady();
        char buffer[256];
        while (::read(0, buffer, sizeof buffer) > 0) {
        }
    }

private:
    QTemporaryDir m_ready;
    QProcess m_process;
    std::optional<QString> m_ended;
};

// In the test: runs save, this user's save, while the other user's save stands at its pause
// (PauseTheNextSaveUntil), and lets him go on once this save waits for him, or has ended
// without waiting. The file go is there afterwards either way. What save returned.
template <class Save>
auto LetGoOnceThisWaits(CDatabase& watch, const QString& go, Save save) -> decltype(save())
{
    std::atomic<bool> ended{false};
    std::thread letGo([&] {
        TestWait::UntilAnotherWaits(watch, [&] { return ended.load(); });
        QFile(go).open(QIODevice::WriteOnly);
    });
    const auto letGoAfter = qScopeGuard([&] {
        ended = true;
        letGo.join();
        QFile(go).open(QIODevice::WriteOnly);
    });
    return save();
}

} // namespace OtherUserProcess
