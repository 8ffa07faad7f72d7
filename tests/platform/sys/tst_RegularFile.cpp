/*
 * Checks how RegularFile opens or refuses each kind of path. One temporary folder serves the whole
 * class: initTestCase fills it with a plain file, a folder, a socket and a link, and kinds adds
 * the pipe and its link anew for each row. Every row goes through Open, inside a bounded run, and
 * then OtherKind, whose answers must agree with each other. A missing path is tested apart, since
 * its refusal carries the system's error instead of a kind.
 */
#include "PlantedPipe.h"
#include "RegularFile.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// A path the user or a stored record names is read only when it is a plain file: anything
// else is said for what it is, at once, and never waited on.
class RegularFileTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // A socket file nobody listens on.
    bool socketAt(const QString& at) const
    {
        const QByteArray name = QFile::encodeName(at);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Copying one byte less than the array holds leaves the last zero of the cleared address
        // in place, so the path stays terminated.
        std::strncpy(address.sun_path, name.constData(), sizeof(address.sun_path) - 1);
        // Binding creates the socket file, and closing the descriptor does not remove it, so the
        // name stays behind with no listener.
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        ::close(fd);
        return bound;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QFile plain(path("plain.txt"));
        QVERIFY(plain.open(QIODevice::WriteOnly) && plain.write("hello") == 5);
        plain.close();
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));
        QVERIFY(socketAt(path("socket")));
        QVERIFY(QFile::link(path("plain.txt"), path("link-to-plain")));
    }

    void kinds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind"); // empty: read
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("a plain file") << "plain.txt" << QString() << QByteArray("hello");
        QTest::newRow("a link to a plain file") << "link-to-plain" << QString() << QByteArray("hello");
        QTest::newRow("a named pipe") << "pipe"
                                      << "a named pipe" << QByteArray();
        QTest::newRow("a link to a named pipe") << "link-to-pipe"
                                                << "a named pipe" << QByteArray();
        QTest::newRow("a folder") << "folder"
                                  << "a folder" << QByteArray();
        QTest::newRow("a socket") << "socket"
                                  << "a socket" << QByteArray();
        QTest::newRow("a device") << "/dev/zero"
                                  << "a device" << QByteArray();
    }
    void kinds()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QByteArray, bytes);
        PlantedPipe pipe(path("pipe"));
        QVERIFY(pipe.Made());
        // The folder outlives each row, and QFile::link fails on a name that already exists, so
        // the previous row's link has to go first.
        QFile::remove(path("link-to-pipe"));
        QVERIFY(QFile::link(pipe.Path(), path("link-to-pipe")));
        // QTemporaryDir::filePath takes relative names only, so /dev/zero is used as it stands.
        const QString named = name.startsWith(QLatin1Char('/')) ? name : m_dir.filePath(name);
        QFile file;
        QString reason;
        bool opened = false;
        QVERIFY(pipe.RunsWithoutWaiting([&] { opened = RegularFile::Open(file, named, &reason); }));
        // An empty kind stands for a path that must open; any other text must both refuse it and
        // appear in the reason.
        QCOMPARE(opened, kind.isEmpty());
        QCOMPARE(RegularFile::OtherKind(named), kind);
        if (kind.isEmpty()) {
            QVERIFY(reason.isEmpty());
            QCOMPARE(file.readAll(), bytes);
            QCOMPARE(file.size(), qint64(bytes.size()));
            return;
        }
        const QString said = QStringLiteral("%1 is %2, not a file.").arg(named, kind);
        QCOMPARE(reason, said);
        QCOMPARE(RegularFile::NotAFile(named), said);
        QVERIFY(!file.isOpen());
    }

    void nothingThere()
    {
        QFile file;
        QString reason;
        QVERIFY(!RegularFile::Open(file, path("missing"), &reason));
        QCOMPARE(reason,
                 path("missing") + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(ENOENT)));
        // A missing path has no kind either, so an empty answer here does not show that a plain
        // file exists; only Open tells the two apart.
        QCOMPARE(RegularFile::OtherKind(path("missing")), QString());
        QCOMPARE(RegularFile::NotAFile(path("missing")), QString());
    }
};

PERSONNEL_TEST(RegularFileTest)
#include "tst_RegularFile.moc"
