#include "SingleInstance.h"
#include "TestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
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
            const auto signal = std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit = before;
            limit.rlim_cur = 0;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            claimed = copy.Claim();
            ::setrlimit(RLIMIT_FSIZE, &before);
            std::signal(SIGXFSZ, signal);
        }
        qputenv("TMPDIR", temp);
        QVERIFY(claimed);
        const QString lock = dir.filePath(copy.ServerName() + QStringLiteral(".lock"));
        QCOMPARE(copy.LockFailure(), lock + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(EFBIG)));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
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
        QTRY_COMPARE(activated.size(), 1);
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
