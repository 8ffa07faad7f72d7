#include "EmpPage18.h"
#include "EmployeeMergeFile.h"
#include "FileBytes.h"
#include "InsertObjectSteps.h"
#include "MergeDocument.h"
#include "MergeThread.h"
#include "OdfThumbnail.h"
#include "PayrollImportRun.h"
#include "PersonalFixture.h"
#include "PlantedPipe.h"
#include "TestMain.h"
#include "VRMailMergeOperationDoc.h"
#include "ZipBomb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// What another user of the shared database, or of the machine, can plant where the program
// reads or writes a file: a named pipe where a file is read, a document whose zip claims a
// terabyte, a link under the name of a working file beside the database. The program says
// what it found, in words, and goes on: it never waits on a pipe, never ends on a header's
// claim, and never writes through the link.
class PlantedFilesTest : public QObject
{
    Q_OBJECT

    PersonalWindow w;
    std::unique_ptr<QTemporaryDir> dir;

    QString pipeSaid(const QString& pipe) const
    {
        return pipe + QStringLiteral(" is a named pipe, not a file.");
    }

private slots:
    void init()
    {
        w.start();
        dir = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        w.stop();
        dir.reset();
    }

    // An employee's picture stored as a named pipe's path: the Picture page says so and
    // shows no picture; the window is not held.
    void pictureStoredAsANamedPipe()
    {
        PlantedPipe pipe(dir->filePath(QStringLiteral("photo.jpg")));
        QVERIFY(pipe.Made());
        w.exec(
            QStringLiteral("UPDATE [Employee] SET [picFileName] = '%1' WHERE [empid] = 2").arg(pipe.Path()));
        CEmpView* view = w.open(2);
        QVERIFY(view);
        CEmpPage18* page = nullptr;
        QVERIFY(pipe.RunsWithoutWaiting(
            [&] { page = PersonalWindow::show<CEmpPage18>(view, EmpPage::Picture); }));
        QVERIFY(page);
        QCOMPARE(w.boxes->messages,
                 QStringList{QStringLiteral("The picture could not be imported: ") + pipeSaid(pipe.Path())});
        QVERIFY(page->m_picture.isNull());
    }

    // A payroll file that is a named pipe: refused at once, in words, nothing stored.
    void payrollImportFromANamedPipe()
    {
        PlantedPipe pipe(dir->filePath(QStringLiteral("payroll.csv")));
        QVERIFY(pipe.Made());
        CPayrollImportRun run{QString()};
        bool imported = true;
        QVERIFY(pipe.RunsWithoutWaiting([&] {
            imported = run.Import(*w.app->GetDatabase(false), pipe.Path(), {}, [] { return false; });
        }));
        QVERIFY(!imported);
        QCOMPARE(run.Error(), QStringLiteral("Cannot open import source file.\n\n") + pipeSaid(pipe.Path()));
    }

    // A named pipe chosen to be inserted as a document: said for what it is, the dialog kept
    // open for another name.
    void namedPipeInsertedAsADocument()
    {
        PlantedPipe pipe(dir->filePath(QStringLiteral("letter.odt")));
        QVERIFY(pipe.Made());
        for (const bool link : {false, true}) {
            w.boxes->messages.clear();
            CInsertObjectDlg insert;
            ModalScript script(
                {insertFile(pipe.Path(), link), [](CDialog* d) { d->RouteCommand(IDCANCEL); }});
            int answer = IDOK;
            QVERIFY(pipe.RunsWithoutWaiting([&] { answer = insert.DoModal(); }));
            QCOMPARE(answer, IDCANCEL);
            QVERIFY(script.done());
            QCOMPARE(w.boxes->messages,
                     QStringList{pipeSaid(pipe.Path()) +
                                 QStringLiteral(" Only a file can be inserted. Please choose another.")});
            QVERIFY(!CInsertObjectDlg::ItemFromFile(pipe.Path(), link));
        }
    }

    // A letter template of 547 bytes whose zip claims a terabyte: its merge is refused in
    // words, its preview is none, and the program goes on.
    void zipBombAsALetterTemplate()
    {
        const QByteArray bomb = ZipBomb();
        QVERIFY(bomb.size() < 1024);
        const QString letter = dir->filePath(QStringLiteral("letter.odt"));
        QVERIFY(FileBytes::Write(letter, bomb));
        const QString out = dir->filePath(QStringLiteral("letters.odt"));
        QCOMPARE(
            CMergeDocument::Merge(letter, {QStringLiteral("Surname")}, {{QStringLiteral("Adams")}}, out),
            QStringLiteral("Cannot open the letter template %1.\n\nIts part \"content.xml\" would unpack to "
                           "1099511627776 bytes, more than the 256 MB a document's parts may hold together.")
                .arg(letter));
        QVERIFY(!QFile::exists(out));
        QVERIFY(OdfThumbnail(bomb).isNull());
        // As an employee's stored document: opened as it is, not merged.
        COleContainer stored;
        COleItem item;
        item.name = QStringLiteral("Offer.odt");
        item.data = bomb;
        stored.items << item;
        QString error;
        const QByteArray bytes = stored.Write();
        QCOMPARE(EmployeeLetter(*w.app->GetDatabase(false), bytes, 2, QStringLiteral("TU"), error), bytes);
        QCOMPARE(error, QString());
    }

    // A document larger than one may hold: refused in words before it is read.
    void documentPastItsBound()
    {
        const QString large = dir->filePath(QStringLiteral("large.odt"));
        QFile file(large);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(qint64(1100) * 1024 * 1024)); // sparse
        file.close();
        CInsertObjectDlg insert;
        ModalScript script({insertFile(large), [](CDialog* d) { d->RouteCommand(IDCANCEL); }});
        QCOMPARE(insert.DoModal(), IDCANCEL);
        QCOMPARE(
            w.boxes->messages,
            QStringList{large + QStringLiteral(" holds 1100 MB, more than the 256 MB a document may hold. "
                                               "Please link to it instead, or choose another.")});
        QVERIFY(!CInsertObjectDlg::ItemFromFile(large, false));
        QVERIFY(CInsertObjectDlg::ItemFromFile(large, true));
    }

    // "merge.txt" and "VRMerge.txt" beside the database, each a link planted to a file of the
    // user's: the link is replaced by the working file and the file it led to is untouched. A
    // link another account planted is refused in words and left as it is.
    void linksPlantedBesideTheDatabase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("others");
        QTest::newRow("merge.txt") << "merge.txt" << false;
        QTest::newRow("VRMerge.txt") << "VRMerge.txt" << false;
        QTest::newRow("merge.txt, another account's link") << "merge.txt" << true;
        QTest::newRow("VRMerge.txt, another account's link") << "VRMerge.txt" << true;
    }
    void linksPlantedBesideTheDatabase()
    {
        QFETCH(QString, name);
        QFETCH(bool, others);
        const QString folder = MergeFileFolder(*w.app->GetDatabase(false));
        const QString path = QDir(folder).filePath(name);
        const QString victim = dir->filePath(QStringLiteral("victim.txt"));
        QVERIFY(FileBytes::Write(victim, "the user's own"));
        QFile::remove(path);
        QVERIFY(QFile::link(victim, path));
        const auto removed = qScopeGuard([path] { QFile::remove(path); });
        if (others && ::lchown(QFile::encodeName(path).constData(), 4242, 4242) != 0)
            QSKIP("Only the administrator can give a link to another account.");
        QString reason;
        bool written = true;
        if (name == QLatin1String("merge.txt"))
            WriteEmployeeMergeFile(2, false);
        else
            written = WriteRecruitmentTemplateMergeFile(path, &reason);
        QCOMPARE(FileBytes::Read(victim), QByteArray("the user's own"));
        const QFileInfo now(path);
        if (others) {
            QVERIFY(now.isSymLink());
            const QString said =
                path + QStringLiteral(": it belongs to another account (user id 4242), so it was "
                                      "left as it is. Ask its owner or the administrator to remove it.");
            if (name == QLatin1String("merge.txt"))
                QCOMPARE(w.boxes->messages,
                         QStringList{QStringLiteral("Cannot create the merge file.\n\n") + said});
            else
                QVERIFY(!written && reason == said);
            return;
        }
        QVERIFY(written);
        QVERIFY(!now.isSymLink() && now.isFile());
        QCOMPARE(now.ownerId(), uint(::geteuid()));
        const QByteArray made = FileBytes::Read(path);
        QVERIFY(name == QLatin1String("merge.txt") ? made.startsWith("empid,") : !made.isEmpty());
        QCOMPARE(w.boxes->messages, QStringList());
    }
};

PERSONNEL_TEST(PlantedFilesTest)
#include "tst_PlantedFiles.moc"
