#include "Database.h"
#include "DocumentMarks.h"
#include "DocumentRow.h"
#include "KeptDocuments.h"
#include "KybApp.h"
#include "OdbcStatement.h"
#include "OleContainer.h"
#include "TemporaryFiles.h"
#include "TestApp.h"
#include "TestMain.h"
#include "TestWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

// What a program that ended without tidying up leaves behind: documents marked in use and
// personal data in the temporary folder. The next start clears what belonged to programs
// that no longer run and leaves a running program's alone.
class DocumentMarksTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CKybApp> app;

    CDatabase& db() { return *app->GetDatabase(false); }
    CDocumentRow letter(const QString& description)
    {
        return CDocumentRow(QStringLiteral("[StdDocs]"), QStringLiteral("[Document]"),
                            {{QStringLiteral("[Description]"), description}});
    }
    CDocumentRow copy(long empid, const QString& description)
    {
        return CDocumentRow(QStringLiteral("[EmployeeDocuments]"), QStringLiteral("[Documents]"),
                            {{QStringLiteral("[empid]"), qlonglong(empid)}, {QStringLiteral("[Description]"), description}});
    }
    // A process of this machine that runs until killed.
    static std::unique_ptr<QProcess> sleeper()
    {
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral("sleep"), {QStringLiteral("60")});
        process->waitForStarted(TestWait::kBoundMs);
        return process;
    }
    void markAs(const CDocumentRow& row, const QString& description, const QString& host, const QString& owner)
    {
        QVERIFY(row.SetInUse(db(), true));
        OdbcStatement st(db());
        st.prepare(db().rewrite(QStringLiteral("UPDATE [DocumentMarks] SET [Host] = ?, [Owner] = ? WHERE [MarkKey] LIKE ?")));
        st.bindParameters({host, owner, QStringLiteral("%") + description + QStringLiteral("%")});
        st.execute();
    }

    QString hostOfNote(const QString& description)
    {
        OdbcStatement st(db());
        st.prepare(db().rewrite(QStringLiteral("SELECT [Host] FROM [DocumentMarks] WHERE [MarkKey] LIKE ?")));
        st.bindParameters({QStringLiteral("%") + description + QStringLiteral("%")});
        st.execute();
        return st.fetch() ? st.getText(1) : QString();
    }

private slots:
    void init()
    {
        app = TestApp::withSchema();
        db().ExecuteSQL(QStringLiteral("INSERT INTO [StdDocs] ([Description], [Group], [InUse]) VALUES ('Offer', 'Letters', FALSE)"));
        db().ExecuteSQL(QStringLiteral("INSERT INTO [StdDocs] ([Description], [Group], [InUse]) VALUES ('Warning', 'Letters', FALSE)"));
        db().ExecuteSQL(QStringLiteral("INSERT INTO [StdDocs] ([Description], [Group], [InUse]) VALUES ('Reference', 'Letters', FALSE)"));
        db().ExecuteSQL(QStringLiteral("INSERT INTO [StdDocs] ([Description], [Group], [InUse]) VALUES ('Old', 'Letters', TRUE)"));
        db().ExecuteSQL(QStringLiteral("INSERT INTO [EmployeeDocuments] ([empid], [Description], [InUse]) VALUES (12, 'Anna''s offer', FALSE)"));
    }
    void cleanup() { app.reset(); }

    // A program killed while it held a letter and an employee's copy: both are free at the
    // next start. This program's own mark, those of programs on other machines (another name,
    // or the same name and another machine id) and one set without a note stay.
    void marksOfAnEndedProgramAreCleared()
    {
        std::unique_ptr<QProcess> killed = sleeper();
        const QString owner = DocumentMarks::OwnerOf(killed->processId());
        QVERIFY(!owner.isEmpty());
        markAs(letter(QStringLiteral("Offer")), QStringLiteral("Offer"), QSysInfo::machineHostName(), owner);
        markAs(letter(QStringLiteral("Reference")), QStringLiteral("Reference"), QStringLiteral("elsewhere"), owner);
        QVERIFY(letter(QStringLiteral("Warning")).SetInUse(db(), true));
        // The note names this machine by its id as well as its name: a machine of the same name
        // (made from one image) is another machine. A note of an older version, by name alone,
        // is still read as this machine's.
        const QString here = hostOfNote(QStringLiteral("Warning"));
        QFile machineId(QStringLiteral("/etc/machine-id"));
        QVERIFY(machineId.open(QIODevice::ReadOnly));
        const QString id = QString::fromLatin1(machineId.readAll()).trimmed();
        QVERIFY2(here.contains(id) && here.contains(QSysInfo::machineHostName()), qPrintable(here));
        db().ExecuteSQL(
            QStringLiteral("INSERT INTO [StdDocs] ([Description], [Group], [InUse]) VALUES ('Twin', 'Letters', FALSE)"));
        markAs(letter(QStringLiteral("Twin")), QStringLiteral("Twin"),
               QString(here).replace(id, QStringLiteral("0123456789abcdef0123456789abcdef")), owner);
        markAs(copy(12, QStringLiteral("Anna's offer")), QStringLiteral("Anna"), QSysInfo::machineHostName(), owner);
        killed->kill();
        killed->waitForFinished(TestWait::kBoundMs);

        QCOMPARE(DocumentMarks::ClearOrphaned(db()), 2);
        QVERIFY(!letter(QStringLiteral("Offer")).IsInUse(db()));
        QVERIFY(!copy(12, QStringLiteral("Anna's offer")).IsInUse(db()));
        QVERIFY(letter(QStringLiteral("Warning")).IsInUse(db()));
        QVERIFY(letter(QStringLiteral("Reference")).IsInUse(db()));
        QVERIFY(letter(QStringLiteral("Old")).IsInUse(db()));
        QVERIFY(letter(QStringLiteral("Twin")).IsInUse(db()));
        // Cleared once: the notes of the ended program are gone with its marks.
        QCOMPARE(DocumentMarks::ClearOrphaned(db()), 0);
        // A document closed clears its note too.
        QVERIFY(letter(QStringLiteral("Warning")).SetInUse(db(), false));
        OdbcStatement st(db());
        st.execDirect(db().rewrite(QStringLiteral("SELECT COUNT(*) FROM [DocumentMarks]")));
        QVERIFY(st.fetch());
        QCOMPARE(st.getText(1), QStringLiteral("2"));
    }

    // A database made before the notes were kept gets their table at the first start.
    void olderDatabaseGetsTheTable()
    {
        db().ExecuteSQL(QStringLiteral("DROP TABLE [DocumentMarks]"));
        QVERIFY(letter(QStringLiteral("Offer")).SetInUse(db(), true));
        QCOMPARE(DocumentMarks::ClearOrphaned(db()), 0);
        QVERIFY(letter(QStringLiteral("Offer")).IsInUse(db()));
        QVERIFY(letter(QStringLiteral("Offer")).SetInUse(db(), true));
        OdbcStatement st(db());
        st.execDirect(db().rewrite(QStringLiteral("SELECT COUNT(*) FROM [DocumentMarks]")));
        QVERIFY(st.fetch());
        QCOMPARE(st.getText(1), QStringLiteral("1"));
    }

    // The temporary files of a program that no longer runs go at the next start, whatever
    // they are; a running program's stay until its end, and they are made for their owner.
    void temporaryLeftoversOfEndedPrograms()
    {
        QTemporaryDir tmp;
        const QByteArray oldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", tmp.path().toUtf8());
        std::unique_ptr<QProcess> running = sleeper();
        std::unique_ptr<QProcess> killed = sleeper();
        const QDir folder(tmp.path());
        const auto touch = [&](const QString& name) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        };
        touch(QStringLiteral("VPM-%1-AbCdEf.txt").arg(killed->processId()));
        QVERIFY(folder.mkpath(QStringLiteral("VPM-%1-merge-AbCdEf/letters.odt").arg(killed->processId())));
        touch(QStringLiteral("VPM-%1-letters-AbCdEf.odt").arg(running->processId()));
        touch(QStringLiteral("VPM-notours.txt"));
        const QString own = TemporaryFiles::Template(QStringLiteral("letters-AbCdEf.odt"));
        QVERIFY(own.startsWith(tmp.path()));
        touch(QFileInfo(own).fileName());
        // An edit the database refused at closing is the user's own, whoever kept it.
        COleContainer edited;
        edited.items << COleItem{COleItem::Embedded, QStringLiteral("letter.txt"), QStringLiteral("Text"), QString(), "edited"};
        const QString kept = KeptDocuments::Keep(letter(QStringLiteral("Offer")), {}, edited, {}, QString(), nullptr);
        QVERIFY(!kept.isEmpty());
        killed->kill();
        killed->waitForFinished(TestWait::kBoundMs);

        TemporaryFiles::RemoveLeftovers();
        QStringList left = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        left.sort();
        QStringList expected{QFileInfo(own).fileName(), QStringLiteral("VPM-%1-letters-AbCdEf.odt").arg(running->processId()),
                             QStringLiteral("VPM-notours.txt")};
        expected.sort();
        QCOMPARE(left, expected);
        TemporaryFiles::RemoveOwn();
        QVERIFY(!QFile::exists(own));
        QCOMPARE(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 2);
        QVERIFY(QFileInfo::exists(QDir(kept).filePath(QStringLiteral(".document"))));
        QVERIFY(QDir(kept).removeRecursively());
        running->kill();
        running->waitForFinished(TestWait::kBoundMs);
        if (oldTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTmp);
    }
};

PERSONNEL_TEST(DocumentMarksTest)
#include "tst_DocumentMarks.moc"
