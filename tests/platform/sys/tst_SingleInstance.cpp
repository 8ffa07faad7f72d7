#include "SingleInstance.h"
#include "TestMain.h"
#include "TestWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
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
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.path()));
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
        qputenv("XDG_RUNTIME_DIR", runtime);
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
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(inside));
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
                       QStringLiteral("mount -t tmpfs -o ro,mode=700 tmpfs \"$1\" || exit 97; shift; exec \"$@\""),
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
        const QByteArray path = QFile::encodeName(probe.SocketPath());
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

    // What another account can plant in the shared temporary folder under the names the
    // socket and its lock once had there: a socket that answers, and a lock that can be
    // neither taken nor removed. A copy started then keeps both in the user's own runtime
    // folder (or, where that is not private, a private folder of his own): it starts as the
    // first copy and waits on nothing planted. The start runs in a child process, so that a
    // start that waits fails the test within its bound.
    void squattedLockAndSocket_data()
    {
        QTest::addColumn<bool>("lock");
        QTest::addColumn<bool>("socket");
        QTest::addColumn<bool>("privateRuntime");
        QTest::newRow("a socket") << false << true << true;
        QTest::newRow("a lock") << true << false << true;
        QTest::newRow("both") << true << true << true;
        QTest::newRow("both, the runtime folder open to others") << true << true << false;
    }
    void squattedLockAndSocket()
    {
        if (const QString result = qEnvironmentVariable("PERSONNEL_SQUAT_RESULT"); !result.isEmpty()) {
            CSingleInstance copy(qEnvironmentVariable("PERSONNEL_SQUAT_NAME"));
            const bool first = copy.Claim();
            QFile out(result);
            QVERIFY(out.open(QIODevice::WriteOnly));
            const QString folder = QFileInfo(copy.SocketPath()).absolutePath();
            out.write(QStringLiteral("%1\n%2\n%3\n%4")
                          .arg(first)
                          .arg(folder, copy.LockFailure())
                          .arg(int(QFileInfo(folder).permissions()), 0, 16)
                          .toUtf8());
            return;
        }
        QFETCH(bool, lock);
        QFETCH(bool, socket);
        QFETCH(bool, privateRuntime);
        QTemporaryDir shared;
        QTemporaryDir runtime;
        QVERIFY(QFile::setPermissions(shared.path(), QFileDevice::Permissions(0x7777)));
        if (!privateRuntime)
            QVERIFY(QFile::setPermissions(runtime.path(), QFileDevice::Permissions(0x7777)));
        const QString name = program();
        const QString planted = QDir(shared.path()).filePath(CSingleInstance(name).ServerName());
        // A lock that is a folder with a file in it: a stale lock's removal fails on it for ever.
        if (lock) {
            QVERIFY(QDir().mkpath(planted + QStringLiteral(".lock/kept")));
        }
        QLocalServer squatter;
        if (socket)
            QVERIFY(squatter.listen(planted));
        const QString result = shared.filePath(QStringLiteral("result"));
        QProcess copy;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), shared.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("PERSONNEL_SQUAT_NAME"), name);
        environment.insert(QStringLiteral("PERSONNEL_SQUAT_RESULT"), result);
        copy.setProcessEnvironment(environment);
        copy.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("SingleInstanceTest"), QStringLiteral("squattedLockAndSocket")});
        const bool ended = TestWait::Ended(copy);
        if (!ended) {
            copy.kill();
            copy.waitForFinished();
        }
        QVERIFY2(ended, "the start waited on what was planted");
        QVERIFY2(copy.exitCode() == 0, copy.readAll().constData());
        QFile in(result);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QStringList firstSaid = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
        QCOMPARE(firstSaid.value(0), QStringLiteral("1"));
        // Never the shared folder: the runtime folder when it is private, else one of the user's own.
        const QString folder = firstSaid.value(1);
        if (privateRuntime)
            QCOMPARE(folder, runtime.path());
        else
            QVERIFY2(folder.endsWith(QStringLiteral("/personnel-run")) && !folder.startsWith(runtime.path()) &&
                         QFileInfo(folder).absolutePath() != shared.path(),
                     qPrintable(folder));
        QCOMPARE(firstSaid.value(2), QString());
        // Its owner's alone.
        QCOMPARE(firstSaid.value(3), QStringLiteral("7700"));
        // The planted socket was never asked anything.
        if (socket)
            QVERIFY(!squatter.waitForNewConnection(0));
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
