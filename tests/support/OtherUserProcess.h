#pragma once

#include "TestWait.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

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
    if (process.waitForFinished(TestWait::kBoundMs) && process.exitStatus() == QProcess::NormalExit &&
        process.exitCode() == 0)
        return {};
    return QString::fromLocal8Bit(process.readAll()) + QStringLiteral("\nThe other user's run failed.");
}

} // namespace OtherUserProcess
