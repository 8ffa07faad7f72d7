/*
 * Checks the application object directly, without a main window. A test puts the app into a state
 * by setting or resetting its public events, or by naming a data source, then calls one method and
 * compares the result with the boxes the recorder collected. The exit and connection tests add a
 * second thread, because the rules they check are about one thread waiting for another. App and
 * recorder are built anew for each data row, so an event left reset by one row cannot reach the
 * next.
 */
#include "Database.h"
#include "KybApp.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "Resources.h"
#include "Settings.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QTemporaryFile>
#include <QTest>
#include <atomic>
#include <thread>
#include <unistd.h>

namespace {

// What the process writes to its standard error while it lives (drivers report there).
class StandardErrorCapture
{
public:
    StandardErrorCapture()
    {
        // The file must be open before its handle is used. Flushing first sends text already
        // buffered to the real standard error, so it is not counted as captured.
        m_file.open();
        std::fflush(stderr);
        m_saved = ::dup(2);
        ::dup2(m_file.handle(), 2);
    }
    ~StandardErrorCapture() { restore(); }
    // Ends the capture as well as reading it: output after this call goes to the real standard
    // error again. The seek is needed because descriptor 2 shared the file's position, which
    // stands after the last byte written.
    QString text()
    {
        restore();
        m_file.seek(0);
        return QString::fromLocal8Bit(m_file.readAll());
    }

private:
    // Runs from both text() and the destructor; m_saved at -1 marks that the descriptor was
    // already put back, so the second call does nothing.
    void restore()
    {
        if (m_saved < 0)
            return;
        // Flushed while descriptor 2 still points at the file, so that buffered text lands in the
        // capture.
        std::fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved = -1;
};

} // namespace

// Qt Test pairs each slot ending in _data with the test of the same name and runs init() and
// cleanup() around each row.
class KybAppTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CKybApp> app;
    std::unique_ptr<MessageBoxRecorder> boxes;

private slots:
    void initTestCase() { CResources::Get().AddFile(QStringLiteral(":/test/test.str")); }
    void init()
    {
        app = std::make_unique<CKybApp>();
        boxes = std::make_unique<MessageBoxRecorder>();
    }
    void cleanup()
    {
        // Torn down in the reverse of the order init() built them.
        boxes.reset();
        app.reset();
    }

    void exitGuards_data()
    {
        QTest::addColumn<bool>("absencesBusy");
        QTest::addColumn<bool>("mergeBusy");
        QTest::addColumn<bool>("searching");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("exits");
        QTest::addColumn<QString>("message");
        const QString ask = QStringLiteral("Do you wish to exit Veltro Personnel?");
        const QString absences =
            QStringLiteral("You cannot exit while the open ended absences are being updated.");
        const QString merge = QStringLiteral("You cannot exit while a document merge is in progress.");
        QTest::newRow("idle, yes") << false << false << false << int(IDYES) << true << ask;
        QTest::newRow("idle, no") << false << false << false << int(IDNO) << false << ask;
        // The recorder would answer Yes here, so a result of false shows that the busy check
        // refuses by itself and does not depend on the answer.
        QTest::newRow("absence check busy") << true << false << false << int(IDYES) << false << absences;
        QTest::newRow("merge busy") << false << true << false << int(IDYES) << false << merge;
        // The message list is compared whole, so this row also fails if the merge message follows
        // the absences one.
        QTest::newRow("both busy: absences first")
            << true << true << false << int(IDYES) << false << absences;
        QTest::newRow("search stopped, then no") << false << false << true << int(IDNO) << false << ask;
        QTest::newRow("search stopped, then yes") << false << false << true << int(IDYES) << true << ask;
    }
    void exitGuards()
    {
        QFETCH(bool, absencesBusy);
        QFETCH(bool, mergeBusy);
        QFETCH(bool, searching);
        QFETCH(int, answer);
        QFETCH(bool, exits);
        QFETCH(QString, message);
        boxes->answer = answer;
        // The two idle events are reset to mean busy, whereas m_eventSearchRunning is set to mean
        // busy.
        if (absencesBusy)
            app->m_eventAbsencesIdle.ResetEvent();
        if (mergeBusy)
            app->m_eventMergeIdle.ResetEvent();
        // The search's worker ends once it is told to stop, leaving the stop for the check below.
        std::thread worker;
        if (searching) {
            // Set before the thread starts, so SaveAllModified() finds a search running however
            // late the worker is scheduled.
            app->m_eventSearchRunning.SetEvent();
            worker = std::thread([this] {
                TestWait::Until([this] { return app->m_eventStopSearch.IsSet(); });
                app->m_eventSearchRunning.ResetEvent();
            });
        }
        const bool exited = app->SaveAllModified();
        // Joined before the first comparison: a failing QCOMPARE returns from the function, and
        // destroying a thread that is still joinable ends the process.
        if (worker.joinable())
            worker.join();
        QCOMPARE(exited, exits);
        QVERIFY(!app->m_eventSearchRunning.IsSet());
        QCOMPARE(boxes->messages, QStringList{message});
        QCOMPARE(boxes->titles, QStringList{QStringLiteral("Veltro Personnel")});
        // A running search is told to stop whatever the answer.
        QCOMPARE(app->m_eventStopSearch.Wait(0), searching);
    }

    void pendingCaptionIsTheTextAfterTheFirstNewline_data()
    {
        QTest::addColumn<unsigned>("command");
        QTest::addColumn<QString>("caption");
        QTest::newRow("prompt and caption") << 60001u << "The Thing";
        QTest::newRow("no newline") << 60002u << "Caption only";
        // Only the first newline separates prompt from caption; later ones stay in the caption.
        QTest::newRow("two newlines") << 60003u << "Caption\nwith a second line";
    }
    void pendingCaptionIsTheTextAfterTheFirstNewline()
    {
        QFETCH(unsigned, command);
        QFETCH(QString, caption);
        app->SetPendingCaption(command);
        // The same text is expected by both routes, the one stored in the app and the static
        // lookup by command number.
        QCOMPARE(app->GetPendingCaption(), caption);
        QCOMPARE(CKybApp::GetCommandCaption(command), caption);
    }

    void connectionBeingOpenedIsWaitedFor()
    {
        app->SetDataSourceName(TestDb::freshEmpty());
        // Reset before the worker starts, so the main thread finds the connections unsettled and
        // has something to wait for.
        app->m_eventConnectionsSettled.ResetEvent();
        std::thread worker([this] {
            // The pause lets the main thread reach GetDatabase() first, while neither connection
            // is open.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            app->OpenDatabase(false);
            app->m_eventConnectFinished.SetEvent();
            app->OpenDatabase(true);
            app->m_eventConnectionsSettled.SetEvent();
        });
        CDatabase* withCursor = app->GetDatabase(true);
        // Checked before the join: the worker sets this event as its last step, so it shows that
        // GetDatabase() did not return early.
        QVERIFY(app->m_eventConnectionsSettled.IsSet());
        QVERIFY(withCursor->IsOpen());
        worker.join();
        QVERIFY(app->GetDatabase(false)->IsOpen());
        QVERIFY(boxes->messages.isEmpty());
    }

    // A connection opened slowly by one thread while the other asks for it: whichever
    // comes first opens it, once, and the other waits for it.
    void connectionIsOpenedOnceByOneThread_data()
    {
        QTest::addColumn<bool>("workerFirst");
        QTest::addColumn<bool>("withCursorLibrary");
        QTest::newRow("worker opening, screen asks") << true << false;
        QTest::newRow("worker opening, screen asks, cursor library") << true << true;
        QTest::newRow("screen opening, worker starts") << false << false;
        QTest::newRow("screen opening, worker starts, cursor library") << false << true;
    }
    void connectionIsOpenedOnceByOneThread()
    {
        QFETCH(bool, workerFirst);
        QFETCH(bool, withCursorLibrary);
        app->SetDataSourceName(TestDb::freshEmpty());
        // The hook can run on either thread, hence the atomics. opens counts connects, inside
        // those under way now, and most the highest overlap: two connects at once would raise
        // inside to 2 and leave most at 2.
        std::atomic<int> opens{0};
        std::atomic<int> inside{0};
        std::atomic<int> most{0};
        app->SetBeforeConnectHook([&](bool) {
            ++opens;
            const int now = ++inside;
            if (now > most)
                most = now;
            // A driver that takes its time.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            --inside;
        });
        std::thread worker([&] {
            // Whichever thread goes second spins until the hook has counted the first connect. The
            // hook then sleeps 300 ms, so the second request arrives while that connect is still
            // in progress.
            if (!workerFirst)
                while (opens == 0)
                    std::this_thread::yield();
            app->OpenDatabase(withCursorLibrary);
        });
        if (workerFirst)
            while (opens == 0)
                std::this_thread::yield();
        CDatabase* db = app->GetDatabase(withCursorLibrary);
        worker.join();
        // A count of 2 would mean the second thread connected again instead of using the
        // connection it waited for.
        QCOMPARE(opens.load(), 1);
        QCOMPARE(most.load(), 1);
        QVERIFY(db->IsOpen());
        QVERIFY(boxes->messages.isEmpty());
    }

    // SQLite has no users: its driver would take a ";" inside the braced password for the
    // start of options of its own, and names an extension it cannot load on standard error.
    void passwordNeverReachesTheSqliteDriver()
    {
        const QString before = Settings::databasePassword();
        // Set before the first GetDatabase(), which is where the connection is made. If the text
        // after the semicolon were read as an option, the driver would name SNIPS in its
        // complaint.
        Settings::setValue(QStringLiteral("Database/Password"), QStringLiteral("PAR;LoadExt=SNIPS"));
        app->SetDataSourceName(TestDb::freshWithSchema());
        QString printed;
        CDatabase* db = nullptr;
        {
            StandardErrorCapture capture;
            db = app->GetDatabase(false);
            printed = capture.text();
        }
        // Put back before the first check, since a failing check leaves the function and the
        // setting would stay changed for later tests.
        Settings::setValue(QStringLiteral("Database/Password"), before);
        QVERIFY2(!printed.contains(QLatin1String("SNIPS")), qPrintable(printed));
        for (const QString& message : boxes->messages)
            QVERIFY2(!message.contains(QLatin1String("SNIPS")), qPrintable(message));
        QVERIFY(db->IsOpen());
    }

    void documentIsFoundByItsWholeKey_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("matches");
        QTest::newRow("title is the key") << "42"
                                          << "42" << true;
        QTest::newRow("key after a blank") << "EMP 42"
                                           << "42" << true;
        QTest::newRow("key after a dash") << "Smith - 42"
                                          << "42" << true;
        // "EMP 142" does end in "42", but the character before it is a digit, so the key is only
        // part of a longer number.
        QTest::newRow("longer number ending in the key") << "EMP 142"
                                                         << "42" << false;
        QTest::newRow("word ending in the key") << "VAC-ABC"
                                                << "BC" << false;
        QTest::newRow("other key") << "EMP 43"
                                   << "42" << false;
        QTest::newRow("case counts") << "emp ab"
                                     << "AB" << false;
        // Every title ends in an empty string, so a plain suffix test would accept this row; an
        // empty key has to match nothing.
        QTest::newRow("empty key") << "EMP 42"
                                   << "" << false;
    }
    void documentIsFoundByItsWholeKey()
    {
        QFETCH(QString, title);
        QFETCH(QString, key);
        QFETCH(bool, matches);
        QCOMPARE(CKybApp::TitleMatchesKey(title, key), matches);
    }
};

PERSONNEL_TEST(KybAppTest)
#include "tst_KybApp.moc"
