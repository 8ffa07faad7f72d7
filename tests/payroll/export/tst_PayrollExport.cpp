#include "PayrollExportRun.h"
#include "PayrollFields.h"
#include "PayrollFixture.h"
#include "FileSizeLimit.h"
#include "HeldWriteLock.h"
#include "KybApp.h"
#include "MessageBoxRecorder.h"
#include "OtherUserProcess.h"
#include "SavePause.h"
#include "SavedFile.h"
#include "TableFaults.h"
#include "TestApp.h"
#include "TestMain.h"
#include "TestWait.h"
#include "UserSet.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

#include <sqlext.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

// The payroll export: each value's form in the file, full and changes-only files, the
// snapshot they keep, and a failed export that leaves nothing behind.
class PayrollExportTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PayrollFixture> f;
    QTemporaryDir dir;
    bool exported = false;

    QString path() const { return dir.filePath(QStringLiteral("payroll.csv")); }
    QByteArray file() const
    {
        QFile in(path());
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<no file>");
    }
    std::unique_ptr<CPayrollExportRun> run(bool changes, const QString& qualifier = QString(),
                                           bool futureStarters = false,
                                           const CPayrollExportRun::Progress& progress = {})
    {
        PayrollExportCriteria criteria;
        criteria.profile = QStringLiteral("Monthly Pay");
        criteria.qualifier = qualifier;
        criteria.changesOnly = changes;
        criteria.futureStarters = futureStarters;
        criteria.path = path();
        criteria.today = QDate(2010, 6, 30);
        auto r = std::make_unique<CPayrollExportRun>(criteria);
        exported = r->Export(*f->db, progress);
        return r;
    }
    // The program as user VIC, whose login is asked again, on the company, with exporting
    // opened as its export's connection.
    void logInAsVic(CKybApp& app, CDatabase& exporting)
    {
        app.OpenPrivateConnection(exporting);
        f = std::make_unique<PayrollFixture>(&exporting);
        company();
        f->exec("INSERT INTO [Users] ([Initials], [UserName], [SecLevel]) VALUES ('VIC', 'Vic', 0)");
        app.SetUserInitials(QStringLiteral("VIC"));
        app.StartLoginChecks();
    }
    // Adams and Brown paid monthly, Cole weekly; Brown's job started with his latest pay.
    void company()
    {
        f->employee(1, QStringLiteral("Adams"), QStringLiteral("P1"));
        f->employee(2, QStringLiteral("Brown"), QStringLiteral("P2"), "2005-03-01");
        f->employee(3, QStringLiteral("Cole"), QStringLiteral("P3"));
        f->pay(1, "2000-01-01", "2004-12-31", 20000);
        f->pay(1, "2005-01-01", nullptr, 123456.78);
        f->pay(2, "2005-03-01", nullptr, 1500000);
        f->pay(3, "2000-01-01", nullptr, 300, QStringLiteral("Weekly"));
        f->job(1, "2000-01-01", nullptr, QStringLiteral("Clerk"));
        f->job(2, "2005-03-01", nullptr);
        f->profile(QStringLiteral("Monthly Pay"), QStringLiteral("Monthly"),
                   {QStringLiteral("N [Employee].[PayrollID] 1"), QStringLiteral("N [Employee].[Surname] 2"),
                    QStringLiteral("N [e-payhist].[pay] 3"), QStringLiteral("N [Employee].[dob] 4"),
                    QStringLiteral("N [e-jobs].[position] 5"), QStringLiteral("U [Employee].[PayrollID] 1"),
                    QStringLiteral("U [Employee].[Surname] 2"), QStringLiteral("U [e-payhist].[pay] 3"),
                    QStringLiteral("U [Employee].[dob] 4"), QStringLiteral("L [Employee].[PayrollID] 1"),
                    QStringLiteral("L [Employee].[left] 2"), QStringLiteral("L [Employee].[dateleft] 3"),
                    QStringLiteral("D [Employee].[PayrollID] 1"),
                    QStringLiteral("D [Employee].[Surname] 2")});
    }

private slots:
    void init()
    {
        f = std::make_unique<PayrollFixture>();
        QFile::remove(path());
    }
    void cleanup() { f.reset(); }

    void valueForms_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("qualifier");
        QTest::addColumn<QString>("written");
        const int real = int(PayrollValueKind::Real);
        const int date = int(PayrollValueKind::Date);
        const int bit = int(PayrollValueKind::Bit);
        const int text = int(PayrollValueKind::Text);
        QTest::newRow("a penny") << "0.01" << real << ""
                                 << "0.01";
        QTest::newRow("pounds and pence in full") << "123456.78" << real << ""
                                                  << "123456.78";
        QTest::newRow("a million and a half without an exponent") << "1500000.0" << real << ""
                                                                  << "1500000";
        QTest::newRow("six digits as before") << "25000.5" << real << ""
                                              << "25000.5";
        QTest::newRow("zero") << "0" << real << "'"
                              << "0";
        QTest::newRow("null number is empty") << QString() << real << ""
                                              << "";
        QTest::newRow("null date is empty") << QString() << date << ""
                                            << "";
        QTest::newRow("the empty date is empty") << "1899-12-30 00:00:00" << date << ""
                                                 << "";
        QTest::newRow("date day first") << "2004-03-01 00:00:00" << date << "'"
                                        << "01/03/2004";
        QTest::newRow("date with a time") << "2004-03-01 13:05:09" << date << ""
                                          << "01/03/2004 13-05-09";
        QTest::newRow("yes") << "1" << bit << "'"
                             << "Y";
        QTest::newRow("no") << "0" << bit << ""
                            << "N";
        QTest::newRow("null yes/no is no") << QString() << bit << ""
                                           << "N";
        QTest::newRow("text keeps qualifier and comma") << "O'Neil, Jr" << text << "'"
                                                        << "'O'Neil, Jr'";
        QTest::newRow("text without a qualifier") << "Smith" << text << ""
                                                  << "Smith";
        QTest::newRow("null text between qualifiers") << QString() << text << "\""
                                                      << "\"\"";
        QTest::newRow("integer") << "42" << int(PayrollValueKind::Integer) << "'"
                                 << "42";
    }
    void valueForms()
    {
        QFETCH(QString, stored);
        QFETCH(int, kind);
        QFETCH(QString, qualifier);
        QFETCH(QString, written);
        QString line;
        AppendPayrollValue(line, stored, PayrollValueKind(kind), qualifier);
        QCOMPARE(line, written);
    }

    void passwordsAreNeverOffered()
    {
        const QStringList fields = PayrollExportFields(*f->db);
        QCOMPARE(fields.size(), 185);
        QVERIFY(fields.contains(QStringLiteral("[Employee].[Surname]"), Qt::CaseInsensitive));
        for (const QString& field : fields)
            QVERIFY2(!field.contains(QStringLiteral("Password"), Qt::CaseInsensitive), qPrintable(field));
        int table = -1;
        QString column;
        QVERIFY(!SplitPayrollField(QStringLiteral("[Employee].[Password]"), table, column));
        QCOMPARE(PayrollKindOf(f->db->columnType(QStringLiteral("e-payhist"), QStringLiteral("pay"))),
                 PayrollValueKind::Real);
        QCOMPARE(PayrollKindOf(f->db->columnType(QStringLiteral("Employee"), QStringLiteral("dob"))),
                 PayrollValueKind::Date);
        QCOMPARE(PayrollKindOf(f->db->columnType(QStringLiteral("Employee"), QStringLiteral("left"))),
                 PayrollValueKind::Bit);
        QCOMPARE(PayrollKindOf(f->db->columnType(QStringLiteral("Employee"), QStringLiteral("Surname"))),
                 PayrollValueKind::Text);
    }

    void fullThenChanges()
    {
        company();
        f->exec("UPDATE [Employee] SET [dob] = ? WHERE [empid] = 1", {PayrollFixture::date("1899-12-30")});
        // A profile line naming a password gives an empty field and copies nothing.
        f->exec("UPDATE [Employee] SET [Password] = 'secret'");
        f->exec(
            "INSERT INTO [v-ProfileLines] ([Name], [Category], [Field], [Order]) VALUES ('Monthly Pay', 'N', "
            "'[Employee].[Password]', 6)");
        auto all = run(false, QStringLiteral("'"));
        QVERIFY2(all->Error().isEmpty(), qPrintable(all->Error()));
        QCOMPARE(file(),
                 QByteArray("'N','P1','Adams',123456.78,,'Clerk',\r\n'N','P2','Brown',1500000,,'',\r\n"));
        QCOMPARE(all->NewCount(), 2);
        QCOMPARE(f->rows("SELECT [empid], [Surname], [Password] FROM [PIEmployee] ORDER BY [empid]"),
                 QStringList({"1|Adams|<null>", "2|Brown|<null>"}));
        QCOMPARE(f->rows("SELECT [empid], [pay], [period] FROM [PIE-PayHist] ORDER BY [empid]").size(), 2);

        // Nothing changed: no line, the empty date no change either; the file stays as it was.
        const QByteArray sent = file();
        auto none = run(true);
        QVERIFY2(none->Error().isEmpty(), qPrintable(none->Error()));
        QCOMPARE(file(), sent);
        QCOMPARE(none->NewCount() + none->UpdatedCount() + none->LeftCount() + none->DeletedCount(), 0);

        // Adams renamed, Brown left, Cole (weekly) and a deleted monthly employee.
        f->exec("UPDATE [Employee] SET [Surname] = 'Adams-Smith' WHERE [empid] = 1");
        f->exec("UPDATE [Employee] SET [left] = ?, [dateleft] = ? WHERE [empid] = 2",
                {true, PayrollFixture::date("2010-05-31")});
        f->exec("INSERT INTO [PIEmployee] ([empid], [Surname], [PayrollID]) VALUES (9, 'Gone', 'P9')");
        f->exec("INSERT INTO [PIEmployee2] ([empid]) VALUES (9)");
        f->exec("INSERT INTO [PIE-PayHist] ([empid], [datefrom], [period]) VALUES (9, ?, 'Monthly')",
                {PayrollFixture::date("2001-01-01")});
        auto changes = run(true);
        QVERIFY2(changes->Error().isEmpty(), qPrintable(changes->Error()));
        QCOMPARE(file(), QByteArray("D,P9,Gone\r\nU,P1,Adams-Smith,123456.78,\r\nL,P2,Y,31/05/2010\r\n"));
        QCOMPARE(changes->DeletedCount(), 1);
        QCOMPARE(changes->UpdatedCount(), 1);
        QCOMPARE(changes->LeftCount(), 1);
        QCOMPARE(f->value("SELECT COUNT(*) FROM [PIEmployee] WHERE [empid] = 9"), QStringLiteral("0"));
        QCOMPARE(f->value("SELECT [Surname] FROM [PIEmployee] WHERE [empid] = 1"),
                 QStringLiteral("Adams-Smith"));
    }

    // An export that sends nothing leaves the chosen file as it was, as a failed one does.
    void exportThatSendsNothingKeepsTheChosenFile()
    {
        company();
        auto first = run(false);
        QVERIFY2(first->Error().isEmpty(), qPrintable(first->Error()));
        const QByteArray sent = file();
        QVERIFY(sent.startsWith("N,"));
        auto again = run(true);
        QVERIFY2(again->Error().isEmpty(), qPrintable(again->Error()));
        QCOMPARE(again->NothingExported(),
                 QStringLiteral("No employee was exported: nothing the profile sends has changed since the last export."));
        QCOMPARE(file(), sent);
    }

    // An employee whose kind of line the profile has no fields for gets no line and is not
    // recorded as sent: once the profile has them, the next export sends him as new.
    void noLineRecordsNoOne()
    {
        company();
        f->exec("DELETE FROM [v-ProfileLines] WHERE [Category] <> 'U'");
        auto updatesOnly = run(false);
        QVERIFY2(updatesOnly->Error().isEmpty(), qPrintable(updatesOnly->Error()));
        QCOMPARE(
            updatesOnly->NothingExported(),
            QStringLiteral("No employee was exported: the profile has no fields for the kind of line (new, "
                           "updated or left) its employees need."));
        QCOMPARE(file(), QByteArray("<no file>"));
        for (const char* table : {"PIEmployee", "PIEmployee2", "PIE-PayHist", "PIE-Jobs"})
            QCOMPARE(f->value(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(QLatin1String(table))),
                     QStringLiteral("0"));

        f->exec(
            "INSERT INTO [v-ProfileLines] ([Name], [Category], [Field], [Order]) VALUES ('Monthly Pay', 'N', "
            "'[Employee].[PayrollID]', 1), ('Monthly Pay', 'N', '[e-payhist].[pay]', 2)");
        auto withNew = run(false);
        QVERIFY2(withNew->Error().isEmpty(), qPrintable(withNew->Error()));
        QCOMPARE(file(), QByteArray("N,P1,123456.78\r\nN,P2,1500000\r\n"));
        QCOMPARE(withNew->NewCount(), 2);
        QCOMPARE(withNew->UpdatedCount(), 0);
        QCOMPARE(f->rows("SELECT [empid], [PayrollID] FROM [PIEmployee] ORDER BY [empid]"),
                 QStringList({"1|P1", "2|P2"}));
    }

    void failedExportLeavesNothing()
    {
        company();
        run(false);
        const QByteArray before = file();
        QVERIFY(!before.isEmpty());
        const QStringList snapshot = f->rows("SELECT [empid], [Surname] FROM [PIEmployee] ORDER BY [empid]");
        f->exec("UPDATE [Employee] SET [Surname] = [Surname] & 'x'");
        f->refuse(QStringLiteral("PIEmployee"), QStringLiteral("UPDATE"), 2);
        auto failed = run(true);
        QVERIFY(!failed->Error().isEmpty());
        // The file of the export before stays as it was.
        QCOMPARE(file(), before);
        QCOMPARE(f->rows("SELECT [empid], [Surname] FROM [PIEmployee] ORDER BY [empid]"), snapshot);
    }

    // A Cancel while the lines are written takes the whole export back: nothing is recorded as
    // sent, nothing is left beside the name, the file is as it was, and the next export sends
    // every line. One that comes once the database has committed is too late: the export
    // completes and its file takes the name.
    void cancelTakesBackAllBeforeTheCommitAndNothingAfter_data()
    {
        QTest::addColumn<bool>("afterCommit");
        QTest::newRow("while the lines are written: nothing sent, the file as it was") << false;
        QTest::newRow("after the commit: too late, exported") << true;
    }
    void cancelTakesBackAllBeforeTheCommitAndNothingAfter()
    {
        QFETCH(bool, afterCommit);
        company();
        // Enough employees for the run to ask about a Cancel while it writes.
        for (long id = 10; id < 410; ++id) {
            f->employee(id, QStringLiteral("Dunn"), QStringLiteral("Q%1").arg(id));
            f->pay(id, "2000-01-01", nullptr, 1000);
        }
        {
            QFile old(path());
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write("N,P0\r\n") == 6);
        }
        PayrollExportCriteria criteria;
        criteria.profile = QStringLiteral("Monthly Pay");
        criteria.changesOnly = true;
        criteria.path = path();
        criteria.today = QDate(2010, 6, 30);
        CPayrollExportRun cancelled(criteria);
        bool cancel = false;
        bool writtenWhole = false;
        cancelled.AfterRecording([&] { cancel = afterCommit; });
        const bool ok = cancelled.Export(
            *f->db,
            [&](int done, int total) {
                cancel = cancel || (!afterCommit && done == 200 && total > 200);
                writtenWhole = done == total;
            },
            [&] { return cancel; });
        QVERIFY(cancel);
        // Cancelled while it writes, the run stops there, before its last line.
        QCOMPARE(writtenWhole, afterCommit);
        QCOMPARE(ok, afterCommit);
        QCOMPARE(cancelled.WasCancelled(), !afterCommit);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList(QStringLiteral("payroll.csv")));
        QCOMPARE(f->value(QStringLiteral("SELECT COUNT(*) FROM [PayrollExportFile]")), QStringLiteral("0"));
        if (afterCommit) {
            QCOMPARE(cancelled.NewCount(), 402);
            QVERIFY(file().startsWith("N,P1,"));
            QCOMPARE(f->value(QStringLiteral("SELECT COUNT(*) FROM [PIEmployee]")), QStringLiteral("402"));
            return;
        }
        QCOMPARE(cancelled.Error(),
                 QStringLiteral("The payroll export was cancelled: nothing was recorded as sent."));
        QCOMPARE(cancelled.NewCount(), 0);
        QCOMPARE(file(), QByteArray("N,P0\r\n"));
        for (const char* table : {"PIEmployee", "PIEmployee2", "PIE-PayHist", "PIE-Jobs"})
            QCOMPARE(f->value(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(QLatin1String(table))),
                     QStringLiteral("0"));
        auto next = run(true);
        QVERIFY2(exported, qPrintable(next->Error()));
        QCOMPARE(next->NewCount(), 402);
        QCOMPARE(file().count("\r\n"), 402);
        QCOMPARE(f->value(QStringLiteral("SELECT COUNT(*) FROM [PIEmployee]")), QStringLiteral("402"));
    }

    // The database's commit is the export's last step, and the file takes the chosen name only
    // after it: a commit that fails leaves the payroll's file as it was, records nothing as
    // sent, and is said as a failure with its reason, never as complete.
    void aCommitThatFailsLeavesTheFileAsItWas_data()
    {
        QTest::addColumn<bool>("connectionEnded");
        QTest::newRow("commit refused by the database: the file as it was") << false;
        QTest::newRow("connection ended before the commit: the file as it was") << true;
    }
    void aCommitThatFailsLeavesTheFileAsItWas()
    {
        QFETCH(bool, connectionEnded);
        if (connectionEnded && !TestDb::isPostgres())
            QSKIP("A server's session ends on PostgreSQL.");
        const QString connect = TestDb::freshWithSchema();
        auto exporting = TestDb::open(connect);
        auto other = TestDb::open(connect);
        f = std::make_unique<PayrollFixture>(exporting.get());
        company();
        run(false);
        QVERIFY(exported);
        const QByteArray before = file();
        QVERIFY(before.startsWith("N,"));
        PayrollFixture reader(other.get());
        const QStringList snapshot = reader.rows("SELECT [empid], [Surname] FROM [PIEmployee] ORDER BY [empid]");
        f->exec("UPDATE [Employee] SET [Surname] = [Surname] & 'x'");
        QString pid;
        if (connectionEnded)
            pid = f->value(QStringLiteral("SELECT pg_backend_pid()"));
        else
            TableFaults::FailCommitAfterUpdate(*exporting, QStringLiteral("PIEmployee"));
        // Every line is written and the file closed when the progress reaches its end.
        const auto endSession = [&](int done, int total) {
            if (!connectionEnded || done != total || total == 0)
                return;
            OdbcStatement(*other).execDirect(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
            QTRY_COMPARE_WITH_TIMEOUT(
                reader.value(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = %1").arg(pid)),
                QStringLiteral("0"), TestWait::kBoundMs);
        };
        auto failed = run(true, QString(), false, endSession);
        QVERIFY(!exported);
        QVERIFY2(failed->Error().contains(QStringLiteral("failed")), qPrintable(failed->Error()));
        QVERIFY2(failed->Error().contains(QDir::toNativeSeparators(path()) + QStringLiteral(" was left as it was")),
                 qPrintable(failed->Error()));
        // With the database's reason.
        QVERIFY2(failed->Error().contains(connectionEnded ? QStringLiteral("connection to the database ended")
                                          : TestDb::isPostgres() ? QStringLiteral("refused at commit")
                                                                 : QStringLiteral("FOREIGN KEY")),
                 qPrintable(failed->Error()));
        QCOMPARE(failed->UpdatedCount(), 0);
        QCOMPARE(file(), before);
        QCOMPARE(reader.rows("SELECT [empid], [Surname] FROM [PIEmployee] ORDER BY [empid]"), snapshot);
        // Nothing of the new file is left beside the name.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList(QStringLiteral("payroll.csv")));
    }

    // ADMIN deletes the user (through the program's own code, in a process of his own) while
    // the user's export, begun with his login there, is under way: the run holds his login, so
    // the delete waits for it; the export is recorded and its file written whole, and the
    // delete then goes through.
    void userDeletedWhileTheExportRuns()
    {
        if (!TestDb::isPostgres())
            QSKIP("On SQLite the export holds the write lock for the whole run: nobody else writes meanwhile");
        const QString connect = TestDb::freshWithSchema();
        const std::unique_ptr<CKybApp> app = TestApp::on(connect);
        CDatabase exporting;
        logInAsVic(*app, exporting);
        std::thread deleting;
        QString theirs;
        std::atomic<bool> theyEnded = false;
        bool waited = false;
        SetSavePauseHook([&] {
            if (deleting.joinable())
                return;
            deleting = std::thread([&] {
                theirs = OtherUserProcess::Run(QStringLiteral("PayrollExportTest"),
                                               QStringLiteral("adminDeletesVic"), {connect});
                theyEnded = true;
            });
            waited = SomeoneWaits(connect, theyEnded);
        });
        auto r = run(false);
        SetSavePauseHook({});
        QVERIFY(deleting.joinable());
        deleting.join();
        QVERIFY(waited);
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QVERIFY2(exported, qPrintable(r->Error()));
        QCOMPARE(r->NewCount(), 2);
        QCOMPARE(file().count("\r\n"), 2);
        // Read as the test, not as him: his login is gone.
        f.reset();
        exporting.Close();
        auto reading = TestDb::open(connect);
        PayrollFixture reader(reading.get());
        QCOMPARE(reader.value(QStringLiteral("SELECT COUNT(*) FROM [PIEmployee]")), QStringLiteral("2"));
        QCOMPARE(reader.value(QStringLiteral("SELECT COUNT(*) FROM [Users] WHERE [Initials] = 'VIC'")),
                 QStringLiteral("0"));
    }
    // Another user's save holds the database (SQLite) or VIC's login row (PostgreSQL) past the
    // lock wait when VIC's export begins: nothing is recorded and the export's error says why,
    // told once; a begin whose caller does not say why is told it in a box, once.
    void aBeginRefusedByABusyDatabaseSaysWhy_data()
    {
        QTest::addColumn<bool>("throughTheExport");
        QTest::newRow("the export says it") << true;
        QTest::newRow("a caller that does not: a box") << false;
    }
    void aBeginRefusedByABusyDatabaseSaysWhy()
    {
        QFETCH(bool, throughTheExport);
        const QString connect = TestDb::freshWithSchema();
        const std::unique_ptr<CKybApp> app = TestApp::on(HeldWriteLock::ShortLockWait(connect));
        CDatabase exporting;
        logInAsVic(*app, exporting);
        MessageBoxRecorder boxes;
        {
            HeldWriteLock other(connect, QStringLiteral("[Users]"), QStringLiteral("[Initials] = 'VIC'"));
            QString said;
            if (throughTheExport) {
                auto r = run(false);
                QVERIFY(!exported);
                said = r->Error();
            } else {
                QVERIFY(!exporting.BeginTrans());
            }
            QVERIFY(!exporting.InTransaction());
            other.release();
            // What is told later is told once the screen's thread runs its events again.
            QTest::qWait(0);
            QCoreApplication::processEvents();
            if (throughTheExport) {
                QVERIFY2(said.contains(QLatin1String("Another user")), qPrintable(said));
                QCOMPARE(boxes.messages, QStringList());
            } else {
                QCOMPARE(boxes.messages.size(), 1);
                QVERIFY2(boxes.messages[0].contains(QLatin1String("Another user")), qPrintable(boxes.messages[0]));
            }
        }
        auto reading = TestDb::open(connect);
        PayrollFixture reader(reading.get());
        QCOMPARE(reader.value(QStringLiteral("SELECT COUNT(*) FROM [PIEmployee]")), QStringLiteral("0"));
        QVERIFY(!QFileInfo::exists(path()));
    }

    // ADMIN deletes the user (in a process of his own) just after the user's export has
    // committed, before its file takes its name and its record is tidied: the export is stored,
    // so it says so, with no error, and its file has the name, whole.
    void userDeletedJustAfterTheExportCommits()
    {
        const QString connect = TestDb::freshWithSchema();
        const std::unique_ptr<CKybApp> app = TestApp::on(connect);
        CDatabase exporting;
        logInAsVic(*app, exporting);
        PayrollExportCriteria criteria;
        criteria.profile = QStringLiteral("Monthly Pay");
        criteria.path = path();
        criteria.today = QDate(2010, 6, 30);
        CPayrollExportRun r(criteria);
        QString theirs = QStringLiteral("<not run>");
        r.AfterRecording([&] {
            theirs = OtherUserProcess::Run(QStringLiteral("PayrollExportTest"), QStringLiteral("adminDeletesVic"),
                                           {connect});
        });
        bool threw = false;
        try {
            exported = r.Export(exporting, {});
        } catch (...) {
            threw = true;
        }
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QVERIFY(!threw);
        QVERIFY2(exported, qPrintable(r.Error()));
        QCOMPARE(r.Error(), QString());
        QCOMPARE(r.NewCount(), 2);
        QCOMPARE(file().count("\r\n"), 2);
        QVERIFY(!exporting.InTransaction());
        f.reset();
        exporting.Close();
        auto reading = TestDb::open(connect);
        PayrollFixture reader(reading.get());
        QCOMPARE(reader.value(QStringLiteral("SELECT COUNT(*) FROM [PIEmployee]")), QStringLiteral("2"));
        QCOMPARE(reader.value(QStringLiteral("SELECT COUNT(*) FROM [Users] WHERE [Initials] = 'VIC'")),
                 QStringLiteral("0"));
        // Only the hidden copies of exports that recorded nothing are left beside the name.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList(QStringLiteral("payroll.csv")));
    }

    // ADMIN's delete of VIC for userDeletedWhileTheExportRuns and userDeletedJustAfterTheExportCommits;
    // nothing to do in a run of its own.
    void adminDeletesVic()
    {
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 1)
            QSKIP("The other user of userDeletedWhileTheExportRuns, run by it");
        std::unique_ptr<CKybApp> app = TestApp::on(other.at(0));
        app->SetUserInitials(QStringLiteral("ADMIN"));
        CUserSet user;
        QVERIFY(OpenSet(QStringLiteral("[Users] where [Users].Initials = 'VIC'"), &user, CRecordset::dynaset));
        QVERIFY(!user.IsEOF());
        QVERIFY(user.SafeDelete());
    }

    // A name that is a folder is refused before anything is recorded as sent, with the name
    // and the reason; the next export to a file sends every line.
    void aFolderForTheFileSendsNothing()
    {
        company();
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("payroll.csv")));
        auto refused = run(false);
        QVERIFY(!exported);
        QVERIFY2(refused->Error().contains(QDir::toNativeSeparators(path()) + QStringLiteral(": Is a directory")),
                 qPrintable(refused->Error()));
        QCOMPARE(f->value(QStringLiteral("SELECT COUNT(*) FROM [PIEmployee]")), QStringLiteral("0"));
        QCOMPARE(f->value(QStringLiteral("SELECT COUNT(*) FROM [PayrollExportFile]")), QStringLiteral("0"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList(QStringLiteral("payroll.csv")));
        QVERIFY(QDir(dir.path()).rmdir(QStringLiteral("payroll.csv")));
        run(true);
        QVERIFY(exported);
        QCOMPARE(file().count("\r\nN,"), 1); // both monthly employees, as new
        QVERIFY(file().startsWith("N,P1,"));
    }

    // A file-size limit (ulimit -f) that stops the payroll file: nothing is recorded as sent,
    // the file under the name is as it was, and the refusal names the file and the limit's
    // figure, as a database stopped by it does.
    void aFileSizeLimitIsSaidWithItsFigure()
    {
        company();
        {
            QFile before(path());
            QVERIFY(before.open(QIODevice::WriteOnly));
            before.write("before\n");
        }
        std::unique_ptr<CPayrollExportRun> refused;
        {
            const FileSizeLimit limit(40);
            refused = run(false);
        }
        QVERIFY(!exported);
        const QString error = refused->Error();
        QVERIFY2(error.contains(QDir::toNativeSeparators(path()) + QStringLiteral(": ") +
                                QString::fromLocal8Bit(std::strerror(EFBIG))),
                 qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("The file-size limit (ulimit -f) of 40 bytes stops the file from "
                                               "growing.")),
                 qPrintable(error));
        QCOMPARE(file(), QByteArray("before\n"));
        QCOMPARE(f->value(QStringLiteral("SELECT COUNT(*) FROM [PIEmployee]")), QStringLiteral("0"));
        QCOMPARE(CSavedFile::LeftStages(path()), QFileInfoList());
    }

    // The folder of the chosen file removed while the export writes beside the name: the
    // file can no longer take the name, so nothing is recorded as sent and the refusal names
    // the file; once the folder is back the next export sends every line.
    void aFolderGoneBeforeTheCommitSendsNothing()
    {
        company();
        const QString folder = dir.filePath(QStringLiteral("out"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out")));
        PayrollExportCriteria criteria;
        criteria.profile = QStringLiteral("Monthly Pay");
        criteria.path = QDir(folder).filePath(QStringLiteral("payroll.csv"));
        criteria.today = QDate(2010, 6, 30);
        CPayrollExportRun gone(criteria);
        const bool ok = gone.Export(*f->db, [&](int done, int total) {
            if (done == total)
                QDir(folder).removeRecursively();
        });
        QVERIFY(!ok);
        QVERIFY2(gone.Error().startsWith(QStringLiteral("The payroll export failed: nothing was recorded as sent")),
                 qPrintable(gone.Error()));
        QVERIFY2(gone.Error().contains(QStringLiteral("No such file or directory")), qPrintable(gone.Error()));
        QCOMPARE(f->value(QStringLiteral("SELECT COUNT(*) FROM [PIEmployee]")), QStringLiteral("0"));
        QCOMPARE(f->value(QStringLiteral("SELECT COUNT(*) FROM [PayrollExportFile]")), QStringLiteral("0"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out")));
        CPayrollExportRun again(criteria);
        QVERIFY2(again.Export(*f->db, {}), qPrintable(again.Error()));
        QFile sent(criteria.path);
        QVERIFY(sent.open(QIODevice::ReadOnly));
        QCOMPARE(sent.readAll().count("N,"), 2); // both monthly employees, as new
    }

    // The written copy changed by another program after it was written and before the
    // database records it: put another file in its place, cut short, or its folder renamed.
    // Nothing is recorded as sent and the name keeps what it held; left alone, it is sent.
    void aCopyChangedBeforeTheCommitSendsNothing_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("another file in its place: nothing sent") << "replace";
        QTest::newRow("cut short: nothing sent") << "cut";
        QTest::newRow("rewritten in place, same size and time: nothing sent") << "rewrite";
        QTest::newRow("its folder renamed: nothing sent") << "folder";
        QTest::newRow("left alone: sent") << "";
    }
    void aCopyChangedBeforeTheCommitSendsNothing()
    {
        QFETCH(QString, change);
        company();
        const QString folder = dir.filePath(QStringLiteral("copy"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("copy")));
        auto removeFolders = qScopeGuard([&] {
            QDir(folder).removeRecursively();
            QDir(folder + QStringLiteral("-moved")).removeRecursively();
        });
        PayrollExportCriteria criteria;
        criteria.profile = QStringLiteral("Monthly Pay");
        criteria.path = QDir(folder).filePath(QStringLiteral("payroll.csv"));
        criteria.today = QDate(2010, 6, 30);
        {
            QFile before(criteria.path);
            QVERIFY(before.open(QIODevice::WriteOnly));
            before.write("before\n");
        }
        bool changed = false;
        SetSavePauseHook([&] {
            const QFileInfoList stages = CSavedFile::LeftStages(criteria.path);
            if (changed || stages.size() != 1 || stages.first().size() == 0)
                return;
            changed = true;
            const QString stage = stages.first().absoluteFilePath();
            if (change == QLatin1String("replace")) {
                const QString other = QDir(folder).filePath(QStringLiteral("other"));
                QFile file(other);
                if (file.open(QIODevice::WriteOnly))
                    file.write(QByteArray(stages.first().size(), 'x'));
                file.close();
                std::rename(QFile::encodeName(other).constData(), QFile::encodeName(stage).constData());
            } else if (change == QLatin1String("cut")) {
                QFile::resize(stage, 4);
            } else if (change == QLatin1String("rewrite")) {
                // As a copy that keeps the times it had: only the system's change time tells.
                struct stat before {};
                ::stat(QFile::encodeName(stage).constData(), &before);
                QFile file(stage);
                if (file.open(QIODevice::ReadWrite))
                    file.write(QByteArray(stages.first().size(), 'x'));
                file.close();
                const struct timespec times[2] = {before.st_atim, before.st_mtim};
                ::utimensat(AT_FDCWD, QFile::encodeName(stage).constData(), times, 0);
            } else if (change == QLatin1String("folder")) {
                QDir(dir.path()).rename(QStringLiteral("copy"), QStringLiteral("copy-moved"));
            }
        });
        auto noPause = qScopeGuard([] { SetSavePauseHook({}); });
        CPayrollExportRun run(criteria);
        const bool ok = run.Export(*f->db, {});
        QVERIFY(changed);
        if (change.isEmpty()) {
            QVERIFY2(ok, qPrintable(run.Error()));
            QFile sent(criteria.path);
            QVERIFY(sent.open(QIODevice::ReadOnly));
            QCOMPARE(sent.readAll().count("N,"), 2);
            return;
        }
        QVERIFY(!ok);
        QVERIFY2(run.Error().startsWith(QStringLiteral("The payroll export failed: nothing was recorded as sent")),
                 qPrintable(run.Error()));
        QCOMPARE(f->value(QStringLiteral("SELECT COUNT(*) FROM [PIEmployee]")), QStringLiteral("0"));
        QCOMPARE(f->value(QStringLiteral("SELECT COUNT(*) FROM [PayrollExportFile]")), QStringLiteral("0"));
        if (change != QLatin1String("folder")) {
            QFile kept(criteria.path);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), QByteArray("before\n"));
        }
    }

    void noCurrentPayRowNoLine()
    {
        company();
        // Adams's only pay rows start after today.
        f->exec("DELETE FROM [e-payhist] WHERE [empid] = 1");
        f->pay(1, "2011-01-01", nullptr, 1);
        auto r = run(false);
        QVERIFY2(r->Error().isEmpty(), qPrintable(r->Error()));
        QCOMPARE(file(), QByteArray("N,P2,Brown,1500000,,\r\n"));
    }

    // A first look in "Changes" sends an employee only for a value that differs from what a
    // new snapshot row holds (its keys, its columns' defaults), and stores what it sent (only
    // an employee sent is recorded): the next export sends nothing. Alike for the first
    // employee and the ones after.
    void firstLookAgainstANewRow_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("the keys alone, no line") << "[Employee].[dateemploy]" << QByteArray();
        QTest::newRow("a no as the new row has it, no line") << "[Employee].[left]" << QByteArray();
        QTest::newRow("no pay against the new row's 0, a line")
            << "[e-payhist].[pay]" << QByteArray("N,1,\r\nN,2,\r\nN,4,\r\n");
        QTest::newRow("a name, a line")
            << "[Employee].[Surname]" << QByteArray("N,1,Adams\r\nN,2,Brown\r\nN,4,Dale\r\n");
    }
    void firstLookAgainstANewRow()
    {
        QFETCH(QString, field);
        QFETCH(QByteArray, written);
        for (const auto& [id, name] : {std::pair{1, "Adams"}, {2, "Brown"}, {4, "Dale"}}) {
            f->employee(id, QString::fromLatin1(name), QStringLiteral("P%1").arg(id));
            f->pay(id, "2000-01-01", nullptr, 0);
        }
        f->exec("UPDATE [e-payhist] SET [pay] = NULL");
        f->profile(QStringLiteral("Monthly Pay"), QStringLiteral("Monthly"),
                   {QStringLiteral("N [Employee].[empid] 1"), QStringLiteral("N %1 2").arg(field)});
        // No line, no file.
        const QByteArray file1 = written.isEmpty() ? QByteArray("<no file>") : written;
        auto first = run(true);
        QVERIFY2(first->Error().isEmpty(), qPrintable(first->Error()));
        QCOMPARE(file(), file1);
        for (const char* table : {"PIEmployee", "PIEmployee2", "PIE-PayHist"})
            QCOMPARE(f->value(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(QLatin1String(table))),
                     written.isEmpty() ? QStringLiteral("0") : QStringLiteral("3"));
        auto next = run(true);
        QVERIFY2(next->Error().isEmpty(), qPrintable(next->Error()));
        QCOMPARE(file(), file1);
    }

    // The demonstration company has a profile a newcomer can try the export with: every
    // employee in the payroll is sent as new, and a "Changes" export right after sends nobody.
    void theDemonstrationCompanyExports()
    {
        auto demo = TestDb::open(TestDb::freshWithDemo(40));
        PayrollFixture company(demo.get());
        const QStringList profiles = company.rows("SELECT [Name] FROM [v-ProfileHeader]");
        QCOMPARE(profiles.size(), 1);
        PayrollExportCriteria criteria;
        criteria.profile = profiles.front();
        criteria.path = path();
        CPayrollExportRun all(criteria);
        QVERIFY2(all.Export(*demo), qPrintable(all.Error()));
        QVERIFY(all.NewCount() > 0);
        QCOMPARE(all.NewCount() + all.LeftCount(), int(file().count("\r\n")));
        QVERIFY(file().startsWith("N,"));
        criteria.changesOnly = true;
        CPayrollExportRun changes(criteria);
        QVERIFY2(changes.Export(*demo), qPrintable(changes.Error()));
        QCOMPARE(changes.NewCount() + changes.UpdatedCount() + changes.LeftCount() + changes.DeletedCount(), 0);
    }

    // A starter after the export's date is sent only when future starters are asked for, and
    // then with the pay row of the first day, not a later one; an employee taken out of the
    // payroll gets no line, and is not sent as deleted while still on file.
    void futureStartersAndOutsideThePayroll()
    {
        company();
        f->employee(4, QStringLiteral("Dale"), QStringLiteral("P4"), "2010-09-01");
        f->pay(4, "2010-09-01", "2010-12-31", 25000);
        f->pay(4, "2011-01-01", nullptr, 26000);
        f->job(4, "2010-09-01", nullptr, QStringLiteral("Porter"));
        f->employee(5, QStringLiteral("Evans"), QStringLiteral("P5"));
        f->pay(5, "2000-01-01", nullptr, 18000);

        auto first = run(false);
        QVERIFY2(first->Error().isEmpty(), qPrintable(first->Error()));
        QCOMPARE(file(), QByteArray("N,P1,Adams,123456.78,,Clerk\r\nN,P2,Brown,1500000,,\r\n"
                                    "N,P5,Evans,18000,,\r\n"));
        QCOMPARE(f->rows("SELECT [empid] FROM [PIEmployee] ORDER BY [empid]"), QStringList({"1", "2", "5"}));

        f->exec("UPDATE [Employee] SET [IncludeInPayroll] = ?, [Surname] = 'Evans-Hart' WHERE [empid] = 5",
                {false});
        auto future = run(true, QString(), true);
        QVERIFY2(future->Error().isEmpty(), qPrintable(future->Error()));
        QCOMPARE(file(), QByteArray("N,P4,Dale,25000,,Porter\r\n"));
        QCOMPARE(future->NewCount(), 1);
        QCOMPARE(future->UpdatedCount() + future->LeftCount() + future->DeletedCount(), 0);
        QCOMPARE(f->value("SELECT COUNT(*) FROM [PIE-PayHist] WHERE [empid] = 4 AND [pay] = 25000"),
                 QStringLiteral("1"));
        QCOMPARE(f->rows("SELECT [empid], [Surname] FROM [PIEmployee] WHERE [empid] = 5"),
                 QStringList({"5|Evans"}));

        // Without future starters the starter is left alone again, and Evans stays unsent.
        auto all = run(false);
        QVERIFY2(all->Error().isEmpty(), qPrintable(all->Error()));
        QCOMPARE(file(), QByteArray("U,P1,Adams,123456.78,\r\nU,P2,Brown,1500000,\r\n"));
    }
};

PERSONNEL_TEST(PayrollExportTest)
#include "tst_PayrollExport.moc"
