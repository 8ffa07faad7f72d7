#include "DataSource.h"
#include "Database.h"
#include "DocumentMark.h"
#include "DocumentMarks.h"
#include "DocumentRow.h"
#include "KeptDocuments.h"
#include "KybApp.h"
#include "MessageBoxRecorder.h"
#include "OdbcStatement.h"
#include "OleContainer.h"
#include "OtherUserProcess.h"
#include "TemporaryFiles.h"
#include "TestApp.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TestWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <atomic>
#include <csignal>
#include <functional>
#include <thread>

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
    // Marks the row by the program's own taking, then notes it as another holder's.
    void markAs(const CDocumentRow& row, const QString& description, const QString& host, const QString& owner)
    {
        CDocumentMark mark(row);
        QString error;
        QVERIFY2(mark.Take(db(), CDocumentMark::Way::WhenFree, nullptr, &error), qPrintable(error));
        mark.HandOver();
        OdbcStatement st(db());
        st.prepare(db().rewrite(QStringLiteral("UPDATE [DocumentMarks] SET [Host] = ?, [Owner] = ? WHERE [MarkKey] LIKE ?")));
        st.bindParameters({host, owner, QStringLiteral("%") + description + QStringLiteral("%")});
        st.execute();
        QVERIFY(st.rowCount() >= 1);
    }

    QString hostOfNote(const QString& description)
    {
        OdbcStatement st(db());
        st.prepare(db().rewrite(QStringLiteral("SELECT [Host] FROM [DocumentMarks] WHERE [MarkKey] LIKE ?")));
        st.bindParameters({QStringLiteral("%") + description + QStringLiteral("%")});
        st.execute();
        return st.fetch() ? st.getText(1) : QString();
    }

    // Takes "Offer" and releases it until done says so: empty when every taking had it or was
    // refused naming the holder given; else what went wrong.
    QString TakeInTurns(const QString& holder, const std::function<bool()>& done)
    {
        int taken = 0;
        int refused = 0;
        QDeadlineTimer deadline(TestWait::kBoundMs);
        while (!done() && !deadline.hasExpired()) {
            CDocumentMark mark(letter(QStringLiteral("Offer")));
            QString who = QStringLiteral("nobody asked");
            QString error;
            if (mark.Take(db(), CDocumentMark::Way::WhenFree, &who, &error)) {
                ++taken;
                if (!mark.Release(&error))
                    return QStringLiteral("not released: %1").arg(error);
            } else if (who != holder || !error.isEmpty()) {
                return QStringLiteral("refused naming \"%1\", saying \"%2\"").arg(who, error);
            } else {
                ++refused;
            }
        }
        qInfo("%d taken, %d refused naming the other", taken, refused);
        return deadline.hasExpired() ? QStringLiteral("the other program did not finish") : QString();
    }

private slots:
    void init()
    {
        if (const QStringList other = OtherUserProcess::Lines(); !other.isEmpty()) {
            app = TestApp::on(other.at(0));
            return;
        }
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
        CDocumentMark warning(letter(QStringLiteral("Warning")));
        QVERIFY(warning.Take(db()));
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
        QVERIFY(warning.Release());
        OdbcStatement st(db());
        st.execDirect(db().rewrite(QStringLiteral("SELECT COUNT(*) FROM [DocumentMarks]")));
        QVERIFY(st.fetch());
        QCOMPARE(st.getText(1), QStringLiteral("2"));
    }

    // A database made before the notes were kept, or before they named takings and leases,
    // gets the table as it is now at the first start.
    void olderDatabaseGetsTheTable_data()
    {
        QTest::addColumn<QString>("older");
        QTest::newRow("no table") << QString();
        QTest::newRow("notes without takings") << QStringLiteral(
            "CREATE TABLE [DocumentMarks] ([MarkTable] TEXT(50) NOT NULL, [MarkKey] TEXT(255) NOT NULL, "
            "[Host] TEXT(255) NOT NULL, [Owner] TEXT(255) NOT NULL)");
    }
    void olderDatabaseGetsTheTable()
    {
        QFETCH(QString, older);
        db().ExecuteSQL(QStringLiteral("DROP TABLE [DocumentMarks]"));
        if (!older.isEmpty())
            db().ExecuteSQL(older);
        QCOMPARE(DocumentMarks::ClearOrphaned(db()), 0);
        CDocumentMark mark(letter(QStringLiteral("Offer")));
        QVERIFY(mark.Take(db()));
        QVERIFY(letter(QStringLiteral("Offer")).IsInUse(db()));
        OdbcStatement st(db());
        st.execDirect(db().rewrite(QStringLiteral("SELECT COUNT(*) FROM [DocumentMarks] WHERE [Taking] = '%1'")
                                       .arg(mark.Taking())));
        QVERIFY(st.fetch());
        QCOMPARE(st.getText(1), QStringLiteral("1"));
    }

    // A mark whose holder is gone is free for anyone, whatever machine he was on: a program
    // of this machine killed with SIGKILL at once, one of another machine once this program
    // has seen his lease stand still for as long as a lease lasts; a holder alive on another
    // machine, who renewed meanwhile, keeps it, and the one refused is told who.
    void aHolderGoneHoldsNothing_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<bool>("free");
        QTest::newRow("killed with SIGKILL on this machine: free") << QStringLiteral("killed") << true;
        QTest::newRow("another machine, lease not renewed for a lease: free") << QStringLiteral("lapsed") << true;
        QTest::newRow("another machine, lease renewed: held by him") << QStringLiteral("renewed") << false;
    }
    void aHolderGoneHoldsNothing()
    {
        QFETCH(QString, holder);
        QFETCH(bool, free);
        const CDocumentRow offer = letter(QStringLiteral("Offer"));
        std::unique_ptr<OtherUserProcess::Running> other;
        if (holder == QLatin1String("killed")) {
            other = std::make_unique<OtherUserProcess::Running>(QStringLiteral("DocumentMarksTest"),
                                                                QStringLiteral("anotherUserHolds"),
                                                                QStringList{app->GetDataSourceName()});
            QCOMPARE(other->Ready(), QString());
            QVERIFY(offer.IsInUse(db()));
            QCOMPARE(::kill(pid_t(other->Process().processId()), SIGKILL), 0);
            QVERIFY(TestWait::Ended(other->Process()));
        } else {
            // As the program notes a holder on a machine of another name, renewed just now.
            db().ExecuteSQL(QStringLiteral("UPDATE [StdDocs] SET [InUse] = TRUE WHERE [Description] = 'Offer'"));
            OdbcStatement st(db());
            st.prepare(db().rewrite(
                QStringLiteral("INSERT INTO [DocumentMarks] ([MarkTable], [MarkKey], [Host], [Owner], [Taking], "
                               "[UserID], [Renewed], [Renewals]) VALUES (?, ?, ?, ?, ?, ?, %1, 3)")
                    .arg(DocumentMarks::Clock(db()))));
            st.bindParameters({offer.table(), CDocumentRow::KeyText(offer.key()),
                               QStringLiteral("elsewhere 0123456789abcdef0123456789abcdef"),
                               QStringLiteral("4321:998877:00000000-0000-0000-0000-000000000000"),
                               QUuid::createUuid().toString(QUuid::WithoutBraces), QStringLiteral("JB")});
            st.execute();
            // Seen here, then a lease later: his renewal moved the count on, or nothing did.
            QVERIFY(offer.IsInUse(db()));
            if (holder == QLatin1String("renewed"))
                db().ExecuteSQL(QStringLiteral("UPDATE [DocumentMarks] SET [Renewals] = [Renewals] + 1"));
            DocumentMarks::MoveLookersClockOn(qint64(DocumentMarks::kLeaseSeconds + 1) * 1000);
        }
        QCOMPARE(offer.IsInUse(db()), !free);
        CDocumentMark mark(offer);
        QString who;
        QCOMPARE(mark.Take(db(), CDocumentMark::Way::WhenFree, &who), free);
        QCOMPARE(who, free ? QString() : QStringLiteral("JB"));
        QVERIFY(offer.IsInUse(db()));
        if (!free)
            return;
        // The mark is now this taking's alone: its release leaves the document free.
        QVERIFY(mark.Release());
        QVERIFY(!offer.IsInUse(db()));
        OdbcStatement st(db());
        st.execDirect(db().rewrite(QStringLiteral("SELECT COUNT(*) FROM [DocumentMarks]")));
        QVERIFY(st.fetch());
        QCOMPARE(st.getText(1), QStringLiteral("0"));
    }

    // Machines sharing a SQLite file whose clocks disagree: a holder on another machine who
    // renews his lease keeps the mark, whether the looking program's clock runs ahead or the
    // holder's behind. The next start does not clear it, and a user who asks is refused and
    // told who has it; the holder's renewals still find his note.
    void aLivingHolderKeepsHisMarkWhateverTheClocks_data()
    {
        QTest::addColumn<int>("holderShift");
        QTest::addColumn<int>("lookerShift");
        QTest::newRow("the looking program's clock 150 s ahead") << 0 << 150;
        QTest::newRow("the holder's clock 150 s behind") << -150 << 0;
    }
    void aLivingHolderKeepsHisMarkWhateverTheClocks()
    {
        if (TestDb::isPostgres())
            QSKIP("PostgreSQL's clock is the server's, one for every machine");
        QFETCH(int, holderShift);
        QFETCH(int, lookerShift);
        const QString connect = app->GetDataSourceName();
        const auto onClock = [&connect](int shift) {
            const QByteArray own = DataSource::sqliteExtensionPath().toLocal8Bit();
            const QByteArray shifted =
                QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libshifted_clock_sqlite.so")).toLocal8Bit();
            qputenv("PERSONNEL_SQLITE_EXT", own + ',' + shifted);
            qputenv("PERSONNEL_TEST_CLOCK_SHIFT", QByteArray::number(shift));
            std::unique_ptr<CDatabase> db = TestDb::open(connect);
            qunsetenv("PERSONNEL_SQLITE_EXT");
            qunsetenv("PERSONNEL_TEST_CLOCK_SHIFT");
            return db;
        };
        std::unique_ptr<CDatabase> holderDb = onClock(holderShift);
        std::unique_ptr<CDatabase> lookerDb = onClock(lookerShift);
        const CDocumentRow offer = letter(QStringLiteral("Offer"));
        // JB's program on another machine: its note names that machine.
        app->SetUserInitials(QStringLiteral("JB"));
        CDocumentMark held(offer);
        QVERIFY(held.Take(*holderDb));
        app->SetUserInitials(QString());
        OdbcStatement st(db());
        st.prepare(db().rewrite(QStringLiteral("UPDATE [DocumentMarks] SET [Host] = ?, [Owner] = ?")));
        st.bindParameters({QStringLiteral("elsewhere 0123456789abcdef0123456789abcdef"),
                           QStringLiteral("4321:998877:00000000-0000-0000-0000-000000000000")});
        st.execute();
        QCOMPARE(st.rowCount(), SQLLEN(1));
        for (int renewal = 0; renewal < 3; ++renewal) {
            QVERIFY(held.Renew());
            QCOMPARE(DocumentMarks::ClearOrphaned(*lookerDb), 0);
            CDocumentMark mark(offer);
            QString who;
            QVERIFY(!mark.Take(*lookerDb, CDocumentMark::Way::WhenFree, &who));
            QCOMPARE(who, QStringLiteral("JB"));
            DocumentMarks::MoveLookersClockOn(qint64(DocumentMarks::kLeaseSeconds / 4) * 1000);
        }
        QVERIFY(held.Renew());
        QCOMPARE(offer.Holder(*lookerDb), std::optional<QString>(QStringLiteral("JB")));
        QVERIFY(held.Release());
        QVERIFY(!offer.IsInUse(*lookerDb));
    }

    // A holder whose note another program dropped as gone: his renewal takes the mark again
    // when nobody has it, else tells him who does.
    void aHolderWhoseNoteWasDroppedIsTold_data()
    {
        QTest::addColumn<bool>("takenMeanwhile");
        QTest::newRow("free again: taken back") << false;
        QTest::newRow("taken by JB: told") << true;
    }
    void aHolderWhoseNoteWasDroppedIsTold()
    {
        QFETCH(bool, takenMeanwhile);
        const CDocumentRow offer = letter(QStringLiteral("Offer"));
        CDocumentMark held(offer);
        QVERIFY(held.Take(db()));
        auto other = TestDb::open(app->GetDataSourceName());
        other->ExecuteSQL(QStringLiteral("DELETE FROM [DocumentMarks]"));
        other->ExecuteSQL(QStringLiteral("UPDATE [StdDocs] SET [InUse] = FALSE"));
        std::unique_ptr<CDocumentMark> his;
        if (takenMeanwhile) {
            app->SetUserInitials(QStringLiteral("JB"));
            his = std::make_unique<CDocumentMark>(offer);
            QVERIFY(his->Take(*other));
            app->SetUserInitials(QString());
        }
        MessageBoxRecorder recorder;
        QCOMPARE(held.Renew(), !takenMeanwhile);
        QCOMPARE(held.IsHeld(), !takenMeanwhile);
        if (takenMeanwhile) {
            QCOMPARE(recorder.messages.size(), 1);
            QVERIFY2(recorder.messages.at(0).contains(QLatin1String("\"Offer\"")) &&
                         recorder.messages.at(0).contains(QLatin1String("JB has it open.")),
                     qPrintable(recorder.messages.at(0)));
            QVERIFY(his->Release());
        } else {
            QVERIFY(recorder.messages.isEmpty());
            QVERIFY(offer.IsInUse(db()));
            QVERIFY(held.Release());
        }
        QVERIFY(!offer.IsInUse(db()));
    }
    // The holder of aHolderGoneHoldsNothing: JB's program takes "Offer" and holds it until
    // it is killed.
    void anotherUserHolds()
    {
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 1)
            QSKIP("The holder of aHolderGoneHoldsNothing, run by it");
        app->SetUserInitials(QStringLiteral("JB"));
        CDocumentMark mark(letter(QStringLiteral("Offer")));
        QVERIFY(mark.Take(db()));
        OtherUserProcess::Running::WaitForTheEnd();
    }

    // A mark goes with the connection it was taken on: closed, or gone with the window that
    // had it, the connection first releases it, so the document is free and the mark holds
    // nothing that points at a connection gone.
    void aMarkGoesWithItsConnection_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("connection closed") << false;
        QTest::newRow("connection deleted") << true;
    }
    void aMarkGoesWithItsConnection()
    {
        QFETCH(bool, deleted);
        std::unique_ptr<CDatabase> own = TestDb::open(app->GetDataSourceName());
        CDocumentMark mark(letter(QStringLiteral("Offer")));
        // Whatever the outcome, the test's mark never releases on a connection gone.
        const auto noDangling = qScopeGuard([&mark] {
            if (mark.IsHeld())
                mark.HandOver();
        });
        QVERIFY(mark.Take(*own));
        const auto stored = [this](const QString& sql) {
            OdbcStatement st(db());
            st.execDirect(db().rewrite(sql));
            return st.fetch() ? st.getText(1) : QString();
        };
        const QString inUse = QStringLiteral("SELECT COUNT(*) FROM [StdDocs] WHERE [Description] = 'Offer' AND [InUse] = TRUE");
        const QString notes = QStringLiteral("SELECT COUNT(*) FROM [DocumentMarks]");
        QCOMPARE(stored(inUse), QStringLiteral("1"));
        if (deleted)
            own.reset();
        else
            own->Close();
        QVERIFY(!mark.IsHeld());
        QCOMPARE(stored(inUse), QStringLiteral("0"));
        QCOMPARE(stored(notes), QStringLiteral("0"));
    }

    // A mark taken over its holders (the user was told and chose to go on) drops the notes of
    // those gone, and leaves the living beside the new taking.
    void takenOverDropsTheNotesOfHoldersGone()
    {
        std::unique_ptr<QProcess> killed = sleeper();
        const CDocumentRow offer = letter(QStringLiteral("Offer"));
        markAs(offer, QStringLiteral("Offer"), QSysInfo::machineHostName(), DocumentMarks::OwnerOf(killed->processId()));
        killed->kill();
        killed->waitForFinished(TestWait::kBoundMs);
        CDocumentMark living(offer);
        QVERIFY(living.Take(db(), CDocumentMark::Way::Over));
        CDocumentMark over(offer);
        QVERIFY(over.Take(db(), CDocumentMark::Way::Over));
        OdbcStatement st(db());
        st.prepare(db().rewrite(QStringLiteral("SELECT COUNT(*) FROM [DocumentMarks] WHERE [Taking] IN (?, ?)")));
        st.bindParameters({living.Taking(), over.Taking()});
        st.execute();
        QVERIFY(st.fetch());
        QCOMPARE(st.getText(1), QStringLiteral("2"));
        st.closeCursor();
        OdbcStatement all(db());
        all.execDirect(db().rewrite(QStringLiteral("SELECT COUNT(*) FROM [DocumentMarks]")));
        QVERIFY(all.fetch());
        QCOMPARE(all.getText(1), QStringLiteral("2"));
        QVERIFY(living.Release() && over.Release());
        QVERIFY(!offer.IsInUse(db()));
    }

    // Two users taking one free document at the same moment: one has it, the other is
    // refused and told who; never both.
    void twoTakersAtOnceOneWins()
    {
        const QString connect = app->GetDataSourceName();
        for (int round = 0; round < 20; ++round) {
            auto first = TestDb::open(connect);
            auto second = TestDb::open(connect);
            CDocumentMark one(letter(QStringLiteral("Offer")));
            CDocumentMark two(letter(QStringLiteral("Offer")));
            std::atomic<int> waiting{2};
            bool oneTook = false;
            bool twoTook = false;
            QString oneHeard;
            QString twoHeard;
            const auto take = [&waiting](CDocumentMark& mark, CDatabase& db, bool& took, QString& heard) {
                --waiting;
                while (waiting.load() > 0) {
                }
                took = mark.Take(db, CDocumentMark::Way::WhenFree, &heard);
            };
            std::thread a(take, std::ref(one), std::ref(*first), std::ref(oneTook), std::ref(oneHeard));
            std::thread b(take, std::ref(two), std::ref(*second), std::ref(twoTook), std::ref(twoHeard));
            a.join();
            b.join();
            QVERIFY2(oneTook != twoTook, qPrintable(QStringLiteral("round %1: %2 %3").arg(round).arg(oneTook).arg(twoTook)));
            QVERIFY(letter(QStringLiteral("Offer")).IsInUse(db()));
            QVERIFY(one.Release() && two.Release());
            QVERIFY(!letter(QStringLiteral("Offer")).IsInUse(db()));
        }
    }

    // Two programs taking and releasing one document over and over at once: each taking
    // either has it or is told who has it, never refused as busy nor held by nobody named.
    void twoProgramsTakeInTurns()
    {
        app->SetUserInitials(QStringLiteral("MS"));
        OtherUserProcess::Running other(QStringLiteral("DocumentMarksTest"), QStringLiteral("anotherUserTakesInTurns"),
                                        QStringList{app->GetDataSourceName()});
        const auto otherDone = [this, &other] {
            if (other.Process().state() == QProcess::NotRunning)
                return true;
            OdbcStatement st(db());
            st.execDirect(db().rewrite(QStringLiteral("SELECT COUNT(*) FROM [StdDocs] WHERE [Description] = 'Done'")));
            return st.fetch() && st.getText(1) == QLatin1String("1");
        };
        const QString verdict = TakeInTurns(QStringLiteral("JB"), otherDone);
        QVERIFY2(verdict.isEmpty(), qPrintable(verdict));
        QCOMPARE(other.Ready(), QString());
        QCOMPARE(other.End(), QString());
        QVERIFY(!letter(QStringLiteral("Offer")).IsInUse(db()));
    }
    // The other program of twoProgramsTakeInTurns: JB takes and releases the document for a
    // number of rounds, then says he is done.
    void anotherUserTakesInTurns()
    {
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 1)
            QSKIP("The other program of twoProgramsTakeInTurns, run by it");
        app->SetUserInitials(QStringLiteral("JB"));
        int rounds = 0;
        const QString verdict = TakeInTurns(QStringLiteral("MS"), [&rounds] { return ++rounds > 300; });
        db().ExecuteSQL(QStringLiteral("INSERT INTO [StdDocs] ([Description], [Group], [InUse]) VALUES ('Done', 'Letters', FALSE)"));
        QVERIFY2(verdict.isEmpty(), qPrintable(verdict));
        OtherUserProcess::Running::WaitForTheEnd();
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
