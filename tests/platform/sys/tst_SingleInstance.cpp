#include "SingleInstance.h"
#include "TestMain.h"
#include "TestWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class SingleInstanceTest : public QObject
{
    Q_OBJECT

    QString program() const
    {
        return QStringLiteral("personnel-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(++m_run);
    }
    mutable int m_run = 0;

private slots:
    // The lock that keeps two copies started at the same moment apart, on a disk that takes
    // no byte: the copy runs, and says where and why.
    void lockThatCannotBeWrittenIsSaid()
    {
        QTemporaryDir dir;
        const QByteArray temp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(dir.path()));
        CSingleInstance copy(program());
        bool claimed = false;
        {
            rlimit before{};
            ::getrlimit(RLIMIT_FSIZE, &before);
            rlimit limit = before;
            limit.rlim_cur = 0;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            claimed = copy.Claim();
            ::setrlimit(RLIMIT_FSIZE, &before);
        }
        qputenv("TMPDIR", temp);
        QVERIFY(claimed);
        const QString lock = dir.filePath(copy.ServerName() + QStringLiteral(".lock"));
        QCOMPARE(copy.LockFailure(), lock + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(EFBIG)));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // The lock's folder on a read-only disk (a disk of the test's own, in a mount namespace
    // of a copy of this test): the system's reason is said, not another.
    void lockOnAReadOnlyDiskGivesTheSystemsReason()
    {
        if (const QString inside = qEnvironmentVariable("PERSONNEL_READ_ONLY_DIR"); !inside.isEmpty()) {
            qputenv("TMPDIR", QFile::encodeName(inside));
            CSingleInstance copy(program());
            QVERIFY(copy.Claim());
            QFile result(qEnvironmentVariable("PERSONNEL_LOCK_RESULT"));
            QVERIFY(result.open(QIODevice::WriteOnly));
            result.write(copy.LockFailure().toUtf8());
            return;
        }
        QTemporaryDir dir;
        const QString readOnly = dir.filePath(QStringLiteral("read-only"));
        QVERIFY(QDir().mkpath(readOnly));
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PERSONNEL_READ_ONLY_DIR"), readOnly);
        environment.insert(QStringLiteral("PERSONNEL_LOCK_RESULT"), dir.filePath(QStringLiteral("result")));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral("unshare"),
                      {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                       QStringLiteral("mount -t tmpfs -o ro tmpfs \"$1\" || exit 97; shift; exec \"$@\""),
                       QStringLiteral("sh"), readOnly, QCoreApplication::applicationFilePath(),
                       QStringLiteral("SingleInstanceTest"), QStringLiteral("lockOnAReadOnlyDiskGivesTheSystemsReason")});
        QVERIFY(TestWait::Ended(process));
        if (process.exitCode() == 97 || process.error() == QProcess::FailedToStart)
            QSKIP("No disk of the test's own can be mounted here.");
        QVERIFY2(process.exitCode() == 0, process.readAll().constData());
        QFile result(dir.filePath(QStringLiteral("result")));
        QVERIFY(result.open(QIODevice::ReadOnly));
        const QString said = QString::fromUtf8(result.readAll());
        QVERIFY2(said.startsWith(readOnly + QLatin1Char('/')) &&
                     said.endsWith(QStringLiteral(".lock: ") + QString::fromLocal8Bit(std::strerror(EROFS))),
                 qPrintable(said));
    }

    void secondCopyAsksTheFirstToComeForward()
    {
        const QString name = program();
        CSingleInstance first(name);
        QSignalSpy activated(&first, &CSingleInstance::activationRequested);
        QVERIFY(first.Claim());
        CSingleInstance second(name);
        QCOMPARE(second.ServerName(), first.ServerName());
        QVERIFY(!second.Claim());
        QTRY_COMPARE_WITH_TIMEOUT(activated.size(), 1, TestWait::kBoundMs);
    }

    void socketLeftByACrashedCopyIsTakenOver()
    {
        const QString name = program();
        CSingleInstance probe(name);
        // A socket file nobody listens on, as a crashed copy leaves it.
        const QByteArray path = QFile::encodeName(QDir::tempPath() + QLatin1Char('/') + probe.ServerName());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ::close(fd);
        QVERIFY(QFile::exists(QFile::decodeName(path)));
        CSingleInstance copy(name);
        QVERIFY(copy.Claim());
        CSingleInstance later(name);
        QVERIFY(!later.Claim());
    }

    void copyEndsWhenTheFirstHasGone()
    {
        const QString name = program();
        {
            CSingleInstance first(name);
            QVERIFY(first.Claim());
        }
        CSingleInstance next(name);
        QVERIFY(next.Claim());
    }
};

PERSONNEL_TEST(SingleInstanceTest)
#include "tst_SingleInstance.moc"
