#include "SavedFile.h"
#include "TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A copy left beside a name (its writer gone before its rename), a program that claims it to
// give it the name, and a later writer that holds it from its last check of the name to its
// own rename: never both at once, whichever came first, and each lets go at its end.
class StagedCopyHoldsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString left() const { return dir.filePath(QStringLiteral(".pay.csv-1a2b3c")); }
    QString name() const { return dir.filePath(QStringLiteral("pay.csv")); }
    static bool write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    // A later writer's copy for the name, written whole beside it.
    static bool staged(CSavedFile& later)
    {
        return later.Open() && later.Write(QByteArray("U,P2\r\n")) && later.Stage();
    }

private slots:
    void init()
    {
        QVERIFY(write(name(), "N,P0,100\r\n"));
        QVERIFY(write(left(), "N,P1,1500000\r\n"));
    }
    void cleanup()
    {
        for (const QFileInfo& copy : CSavedFile::LeftStages(name()))
            QFile::remove(copy.absoluteFilePath());
        QFile::remove(name());
    }

    void aClaimFirstKeepsTheLaterWriterWaiting()
    {
        CSavedFile later(name(), CSavedFile::Staged);
        QVERIFY(staged(later));
        CSavedFile::LeftStage asked(left());
        QVERIFY(asked.Free());
        QVERIFY(asked.Claim());
        QVERIFY(CSavedFile::WriterHolds(left()));
        QVERIFY(!later.HoldEarlier({left()}));
        // Refused, it holds nothing: the claim's rename goes on, and the writer then holds.
        QVERIFY(CSavedFile::WriterHolds(left()));
        asked.Unclaim();
        QVERIFY(!CSavedFile::WriterHolds(left()));
        QVERIFY(later.HoldEarlier({left()}));
        later.Cancel();
    }

    void aHoldFirstRefusesTheClaimUntilTheRename_data()
    {
        QTest::addColumn<bool>("commit");
        QTest::newRow("commit: let go at the rename") << true;
        QTest::newRow("cancel: let go") << false;
    }
    void aHoldFirstRefusesTheClaimUntilTheRename()
    {
        QFETCH(bool, commit);
        CSavedFile later(name(), CSavedFile::Staged);
        QVERIFY(staged(later));
        QVERIFY(later.HoldEarlier({left()}));
        QVERIFY(CSavedFile::WriterHolds(left()));
        // A question about it is still asked (its program is not waited for), but no Yes names it.
        CSavedFile::LeftStage asked(left());
        QVERIFY(asked.Free());
        QVERIFY(!asked.Claim());
        // Refused, it claims nothing: the writer's own end is all that lets go.
        QVERIFY(CSavedFile::WriterHolds(left()));
        if (commit) {
            QVERIFY(later.Commit());
            QCOMPARE(QFile(name()).size(), qint64(6));
        } else {
            later.Cancel();
        }
        QVERIFY(!CSavedFile::WriterHolds(left()));
        QVERIFY(asked.Claim());
        asked.Unclaim();
    }

    void twoClaimsAtOnceAndACopyGone()
    {
        CSavedFile::LeftStage one(left());
        CSavedFile::LeftStage two(left());
        QVERIFY(one.Claim());
        QVERIFY(two.Claim());
        one.Unclaim();
        two.Unclaim();
        CSavedFile later(name(), CSavedFile::Staged);
        QVERIFY(staged(later));
        QVERIFY(later.HoldEarlier({dir.filePath(QStringLiteral(".pay.csv-gone")), left()}));
        QVERIFY(!one.Claim());
        QVERIFY(later.Commit());
        QCOMPARE(QFile(name()).size(), qint64(6));
    }
};

PERSONNEL_TEST(StagedCopyHoldsTest)
#include "tst_StagedCopyHolds.moc"
