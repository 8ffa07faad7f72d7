#include "FileBytes.h"
#include "PlantedPipe.h"
#include "SavedFile.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// A working file of a fixed name in a folder others can write (the merge data beside a shared
// database): whatever was planted under the name, the file is written as a new file of the
// user's own, a link is replaced and never written through, and what belongs to another
// account, or is no plain file, is refused in words and left as it was.
class FixedNameFileTest : public QObject
{
    Q_OBJECT

private slots:
    void planted_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<QString>("refusal"); // empty: written
        QTest::newRow("nothing") << "nothing" << QString();
        QTest::newRow("the user's own file") << "own file" << QString();
        QTest::newRow("a link to another file") << "link" << QString();
        QTest::newRow("a link to nothing") << "dangling link" << QString();
        QTest::newRow("a named pipe") << "pipe"
                                      << "it is not a plain file, so it was left as it is.";
        QTest::newRow("a folder") << "folder"
                                  << "it is not a plain file, so it was left as it is.";
        QTest::newRow("another account's file")
            << "other's file"
            << "it belongs to another account (user id 4242), so it was left as it is. Ask its owner or the "
               "administrator to remove it.";
        QTest::newRow("another account's link")
            << "other's link"
            << "it belongs to another account (user id 4242), so it was left as it is. Ask its owner or the "
               "administrator to remove it.";
    }
    void planted()
    {
        QFETCH(QString, planted);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("merge.txt"));
        const QString victim = dir.filePath(QStringLiteral("victim"));
        QVERIFY(FileBytes::Write(victim, "the victim's own"));
        const QByteArray encoded = QFile::encodeName(name);
        // A pipe at the name: the step is bounded, in case it waits on it.
        PlantedPipe pipe(planted == QLatin1String("pipe") ? name : dir.filePath(QStringLiteral("no pipe")));
        QVERIFY(pipe.Made());
        if (planted == QLatin1String("own file") || planted == QLatin1String("other's file"))
            QVERIFY(FileBytes::Write(name, "before"));
        if (planted == QLatin1String("link") || planted == QLatin1String("other's link"))
            QVERIFY(QFile::link(victim, name));
        if (planted == QLatin1String("dangling link"))
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("made")), name));
        if (planted == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(name));
        if (planted.startsWith(QLatin1String("other's")) && ::lchown(encoded.constData(), 4242, 4242) != 0)
            QSKIP("Only the administrator can give a file to another account.");
        struct stat before
        {
        };
        ::lstat(encoded.constData(), &before);

        CSavedFile file(name, CSavedFile::Fixed);
        bool written = false;
        QVERIFY(pipe.RunsWithoutWaiting([&] {
            written = file.Open(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                      file.Write(QByteArray("header\r\n")) && file.Commit();
        }));
        QCOMPARE(FileBytes::Read(victim), QByteArray("the victim's own"));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("made"))));
        // Nothing left beside the name.
        QStringList left =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        left.removeAll(QStringLiteral("victim"));
        left.removeAll(QStringLiteral("merge.txt"));
        left.removeAll(QStringLiteral("no pipe"));
        QCOMPARE(left, QStringList());
        struct stat after
        {
        };
        QCOMPARE(::lstat(encoded.constData(), &after), 0);
        if (!refusal.isEmpty()) {
            QVERIFY(!written);
            QCOMPARE(file.Reason(), name + QStringLiteral(": ") + refusal);
            QCOMPARE(after.st_ino, before.st_ino);
            QCOMPARE(after.st_uid, before.st_uid);
            return;
        }
        QVERIFY2(written, qPrintable(file.Reason()));
        QVERIFY(S_ISREG(after.st_mode));
        QCOMPARE(after.st_uid, ::geteuid());
        QCOMPARE(after.st_mode & 0777, mode_t(0600));
        QCOMPARE(FileBytes::Read(name), QByteArray("header\r\n"));
    }
};

PERSONNEL_TEST(FixedNameFileTest)
#include "tst_FixedNameFile.moc"
