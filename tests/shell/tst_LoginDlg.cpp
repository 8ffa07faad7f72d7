/*
 * Plays a user at the login box and checks how the box ends, what it tells him and what it leaves
 * in the application and the database. init creates the box but does not connect; each test
 * decides when, or whether, a worker thread opens the connection. The worker reports through
 * events of the application, polled with a bounded wait, and through signals that the box or the
 * test receives. A spy on the box's finished signal gives the outcome, and a recorder collects the
 * message boxes.
 */
#include "DBConnectThread.h"
#include "Database.h"
#include "KybApp.h"
#include "LoginDlg.h"
#include "MessageBox.h"
#include "MessageBoxRecorder.h"
#include "OdbcStatement.h"
#include "PasswordHash.h"
#include "TestApp.h"
#include "TestMain.h"
#include "TestWait.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <sodium.h>

// The login box against a database made by the database tool (ADMIN, password "ADMIN"),
// with the connection opened by the real worker, started when the test says so.
class LoginDlgTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<CKybApp> app;
    std::unique_ptr<CLoginDlg> dlg;
    // Holds one entry for each time the box finished; the entry's first argument is the result
    // code. Empty means the box is still waiting for the user or the connection.
    std::unique_ptr<QSignalSpy> finished;
    std::unique_ptr<MessageBoxRecorder> boxes;

    void type(int id, const QString& text)
    {
        auto* edit = dlg->GetDlgItem<QLineEdit>(id);
        // Cleared first, because a refused login leaves its text in the field and the new keys
        // would be added to it.
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    void login(const QString& initials, const QString& password)
    {
        // Field 1003 takes the initials and 1002 the password; OK is then routed directly, so no
        // button needs to be clicked.
        type(1003, initials);
        type(1002, password);
        dlg->RouteCommand(IDOK);
    }
    void connectNow()
    {
        // The finish signal is connected before the thread starts, so that a fast connection
        // cannot report before the box listens.
        auto* worker = new CDBConnectThread(*app, dlg.get());
        connect(worker, &CDBConnectThread::connectFinished, dlg.get(), &CLoginDlg::OnConnectFinished);
        worker->start();
    }

private slots:
    void init()
    {
        app = TestApp::withSchema();
        boxes = std::make_unique<MessageBoxRecorder>();
        dlg = std::make_unique<CLoginDlg>(*app);
        finished = std::make_unique<QSignalSpy>(dlg.get(), &QDialog::finished);
        dlg->Create();
    }
    void cleanup()
    {
        // The reverse of the order in init: the spy watches the box, and the box was built on the
        // application.
        finished.reset();
        dlg.reset();
        boxes.reset();
        app.reset();
    }

    void goodLoginStoresTheUser()
    {
        connectNow();
        QTRY_VERIFY_WITH_TIMEOUT(app->m_eventConnectionsSettled.IsSet(), TestWait::kBoundMs);
        // The version line is shown by the box itself, apart from the event, so it gets a wait of
        // its own before its text is read.
        QTRY_VERIFY_WITH_TIMEOUT(!dlg->GetDlgItem(1182)->isHidden(), TestWait::kBoundMs);
        QCOMPARE(dlg->GetDlgItemText(1182),
                 QStringLiteral("Veltro Personnel Version 5.1,  Database Version 5.1"));
        QCOMPARE(dlg->GetDlgItemText(1270), QStringLiteral("Build 1010-170400-1244"));
        // Typed in lower case, entered in capitals, as the passwords were stored.
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        QCOMPARE(dlg->GetDlgItemText(1003), QStringLiteral("ADMIN"));
        // The connection is settled by now, so the box ends within the login call and no wait is
        // needed.
        QCOMPARE(finished->size(), 1);
        QCOMPARE(finished->first().first().toInt(), int(CLoginDlg::LoginOk));
        QCOMPARE(app->GetUserInitials(), QStringLiteral("ADMIN"));
        QCOMPARE(app->GetUserName(), QStringLiteral("Administrator"));
        QVERIFY(boxes->messages.isEmpty());
    }

    // A hash made with other limits (an older installation's) still lets its user in, and
    // the good login stores a hash at the current limits in its place.
    void goodLoginRehashesAStoredHashOfOtherLimits_data()
    {
        QTest::addColumn<bool>("otherLimits");
        QTest::newRow("other limits: replaced") << true;
        QTest::newRow("current limits: kept") << false;
    }
    void goodLoginRehashesAStoredHashOfOtherLimits()
    {
        QFETCH(bool, otherLimits);
        connectNow();
        QTRY_VERIFY_WITH_TIMEOUT(app->m_eventConnectionsSettled.IsSet(), TestWait::kBoundMs);
        CDatabase* db = app->GetDatabase(false);
        // The password is stored in capitals, the form the box gives to what is typed.
        QString before = hashPassword(QStringLiteral("ADMIN"));
        if (otherLimits) {
            char out[crypto_pwhash_STRBYTES];
            // The 5 is the length of "ADMIN". One more pass and a quarter of the memory than the
            // interactive limits give a valid hash whose limits differ; libsodium returns 0 on
            // success.
            QCOMPARE(crypto_pwhash_str(out, "ADMIN", 5, crypto_pwhash_OPSLIMIT_INTERACTIVE + 1,
                                       crypto_pwhash_MEMLIMIT_INTERACTIVE / 4),
                     0);
            before = QString::fromLatin1(out);
        }
        db->ExecuteSQL(QStringLiteral("UPDATE [Users] SET [Password] = '%1' WHERE [Initials] = 'ADMIN'").arg(before));
        // Checks the starting point: the stored hash must count as outdated in the first row and
        // as current in the second.
        QCOMPARE(passwordNeedsRehash(before), otherLimits);

        login(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"));
        QCOMPARE(finished->size(), 1);
        QCOMPARE(finished->first().first().toInt(), int(CLoginDlg::LoginOk));
        // Read back from the table rather than from the application, since the stored value is
        // what must have changed.
        OdbcStatement st(*db);
        st.execDirect(db->rewrite(QStringLiteral("SELECT [Password] FROM [Users] WHERE [Initials] = 'ADMIN'")));
        QVERIFY(st.fetch());
        const QString after = st.getText(1);
        // Each new hash gets a fresh random salt, so even a needless re-hash at the same limits
        // would show here as a change.
        QCOMPARE(after != before, otherLimits);
        QVERIFY(verifyPassword(after, QStringLiteral("ADMIN")));
        QVERIFY(!passwordNeedsRehash(after));
        // Whichever way the row went, the login must leave no transaction open on the shared
        // connection.
        QVERIFY(!db->InTransaction());
    }

    void loginPressedBeforeTheConnectionWaitsForIt()
    {
        login(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"));
        // OK was pressed with no worker started, so the box must stay open and keep the request
        // until the connection reports.
        QVERIFY(finished->isEmpty());
        connectNow();
        QTRY_COMPARE_WITH_TIMEOUT(finished->size(), 1, TestWait::kBoundMs);
        QCOMPARE(finished->first().first().toInt(), int(CLoginDlg::LoginOk));
    }

    void thirdWrongAttemptEndsTheLogin()
    {
        connectNow();
        QTRY_VERIFY_WITH_TIMEOUT(app->m_eventConnectFinished.IsSet(), TestWait::kBoundMs);
        for (int attempt = 1; attempt <= 2; ++attempt) {
            login(QStringLiteral("ADMIN"), QStringLiteral("WRONG"));
            QVERIFY(finished->isEmpty());
            QVERIFY(dlg->isVisible());
            QCOMPARE(dlg->GetDlgItemText(1002), QStringLiteral("WRONG")); // kept as typed
        }
        // The third attempt uses other initials on purpose: attempts are counted for the box, not
        // for each user. With two wrong passwords before it, this one ends the login.
        login(QStringLiteral("NOBODY"), QStringLiteral("ADMIN"));
        QCOMPARE(finished->size(), 1);
        QCOMPARE(finished->first().first().toInt(), int(CLoginDlg::LoginFailed));
        // Unknown initials get the same text as a wrong password, so the box does not tell which
        // of the two was wrong.
        QCOMPARE(boxes->messages, QStringList(3, QStringLiteral("Invalid login details.")));
        QVERIFY(app->GetUserInitials().isEmpty());
    }

    // A database that cannot be opened: each login says why, not that the details were wrong.
    void loginWithoutTheDatabaseSaysWhy()
    {
        // init has already built a box on a working database; it is taken down here and built
        // again on a source that does not exist.
        cleanup();
        // The process number in the name makes it unlikely that a source of that name is set up on
        // the machine.
        app = TestApp::on(QStringLiteral("DSN=Personnel No Such Source %1").arg(QCoreApplication::applicationPid()));
        boxes = std::make_unique<MessageBoxRecorder>();
        dlg = std::make_unique<CLoginDlg>(*app);
        finished = std::make_unique<QSignalSpy>(dlg.get(), &QDialog::finished);
        dlg->Create();
        QString reason;
        auto* worker = new CDBConnectThread(*app, dlg.get());
        connect(worker, &CDBConnectThread::connectFinished, dlg.get(), &CLoginDlg::OnConnectFinished);
        // With the test object as context, the lambda runs in the test's own thread, from its
        // event loop, so reason needs no lock.
        connect(worker, &CDBConnectThread::connectError, this, [&reason](const QString& text) { reason = text; });
        worker->start();
        QTRY_VERIFY_WITH_TIMEOUT(app->m_eventConnectionsSettled.IsSet(), TestWait::kBoundMs);
        // The event and the text arrive by different ways, so each is waited for.
        QTRY_VERIFY_WITH_TIMEOUT(!reason.isEmpty(), TestWait::kBoundMs);
        // Messages shown while the connection failed are dropped, so that the count below is of
        // the login's own.
        boxes->messages.clear();
        login(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"));
        QCOMPARE(boxes->messages.size(), 1);
        QVERIFY2(!boxes->messages.first().contains(QLatin1String("Invalid login details")) &&
                     boxes->messages.first().contains(reason),
                 qPrintable(boxes->messages.first()));
    }

    void rightLoginAtTheThirdAttemptGoesOn()
    {
        connectNow();
        QTRY_VERIFY_WITH_TIMEOUT(app->m_eventConnectFinished.IsSet(), TestWait::kBoundMs);
        login(QStringLiteral("ADMIN"), QStringLiteral("X"));
        login(QStringLiteral("ADMIN"), QStringLiteral("Y"));
        // Two refusals use up two of the three attempts; the third is still judged on its details
        // and may succeed.
        login(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"));
        QCOMPARE(finished->size(), 1);
        QCOMPARE(finished->first().first().toInt(), int(CLoginDlg::LoginOk));
    }

    void cancelWaitsForTheConnectionThenEnds()
    {
        dlg->RouteCommand(IDCANCEL);
        // Cancel alone does not end the box while the connection is outstanding; the worker's
        // report does, and without a message.
        QVERIFY(finished->isEmpty());
        connectNow();
        QTRY_COMPARE_WITH_TIMEOUT(finished->size(), 1, TestWait::kBoundMs);
        QCOMPARE(finished->first().first().toInt(), int(CLoginDlg::LoginFailed));
        QVERIFY(boxes->messages.isEmpty());
    }

    void noConnectionWithinTheTimeOutEndsTheLogin()
    {
        // No worker is started in this test, so the time-out is the one thing that can end the
        // box.
        dlg->SetConnectTimeout(20);
        login(QStringLiteral("ADMIN"), QStringLiteral("ADMIN"));
        QTRY_COMPARE_WITH_TIMEOUT(finished->size(), 1, TestWait::kBoundMs);
        QCOMPARE(finished->first().first().toInt(), int(CLoginDlg::LoginFailed));
        QCOMPARE(boxes->messages, QStringList{QStringLiteral("Timed out waiting for database connection")});
    }

    void connectionErrorIsReportedWithoutThePassword()
    {
        app->SetDataSourceName(QStringLiteral("NoSuchDataSource"));
        // Made on the stack and without a box: the test itself waits for the thread to end, and
        // the spy is read after that.
        CDBConnectThread worker(*app);
        QSignalSpy errors(&worker, &CDBConnectThread::connectError);
        worker.start();
        QVERIFY(worker.wait(TestWait::kBoundMs));
        QCOMPARE(errors.size(), 1);
        QVERIFY(!errors.first().first().toString().isEmpty());
        QVERIFY(!errors.first().first().toString().contains(QStringLiteral("PARSNIPS")));
        // Both events are set after a failure too, so that whoever waits on them is released.
        QVERIFY(app->m_eventConnectFinished.IsSet());
        QVERIFY(app->m_eventConnectionsSettled.IsSet());
    }
};

PERSONNEL_TEST(LoginDlgTest)
#include "tst_LoginDlg.moc"
