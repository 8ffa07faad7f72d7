#include "AbsenceTestSupport.h"
#include "ActiveEmpDoc.h"
#include "ChangeAtThePause.h"
#include "DatedRowSteps.h"
#include "DateFunctions.h"
#include "HeldWriteLock.h"
#include "LookupCombo.h"
#include "MessageBoxRecorder.h"
#include "PayChange.h"
#include "PayChangeFixture.h"
#include "PayChangeGrade.h"
#include "ReportFile.h"
#include "ReportFonts.h"
#include "ReportLines.h"
#include "ReportPages.h"
#include "SavePause.h"
#include "ShownText.h"
#include "TotalSets.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TestWait.h"
#include "UserAccess.h"
#include "UsersLocale.h"
#include "WriteCheck.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <thread>

// The global salary and grade changes: who is changed and who is refused, the pay rows a
// change writes (all or none, never twice), and the audit report it shows.
class PayChangeTest : public QObject
{
    Q_OBJECT

    // The audits' heading but for its last title.
    inline static const QString kHeading =
        QStringLiteral("#C#Employee ID,Employee Name                    ,Post                                    "
                       "             ,Old Pay               ,New Pay             ,");

    std::unique_ptr<PayChangeFixture> f;

    // Adams is current with an open row, Brown with a row ending on the empty date; Cole has
    // left; Dean is outside the user's access; Eyre is paid by grade; Ford has no pay; Gray's
    // band allows 18,000 to 21,000; Hale's pay ended before the effective date; Ives has no
    // job; Jury's pay has pennies.
    void company()
    {
        const char* names[] = {"Adams", "Brown", "Cole", "Dean", "Eyre", "Ford", "Gray", "Hale", "Ives", "Jury"};
        for (long id = 1; id <= 10; ++id)
            f->employee(id, QString::fromLatin1(names[id - 1]), QString(),
                        id == 4 ? QStringLiteral("D2") : QStringLiteral("D1"), id == 3);
        f->band(QStringLiteral("B1"), 18000, 21000);
        for (long id : {1, 2, 3, 4, 5, 6, 8, 10})
            f->job(id, QStringLiteral("Clerk"));
        f->job(7, QStringLiteral("Clerk"), QStringLiteral("B1"));
        f->pay(1, "2024-01-01", "NULL", 20000);
        f->pay(2, "2024-01-01", "1899-12-30", 20000);
        f->pay(3, "2024-01-01", "NULL", 20000);
        f->pay(4, "2024-01-01", "NULL", 20000);
        f->pay(5, "2024-01-01", "NULL", 24000, QStringLiteral("G1"));
        f->pay(7, "2024-01-01", "NULL", 20000);
        f->pay(8, "2023-01-01", "2024-12-31", 20000);
        f->pay(9, "2024-01-01", "NULL", 20000);
        f->pay(10, "2024-01-01", "NULL", 1234.56);
    }
    static PayChangeCriteria salary(int kind, double value)
    {
        PayChangeCriteria c;
        c.kind = kind;
        (kind == PayChangeCriteria::Amount ? c.amount : c.percentage) = value;
        c.effective = QStringLiteral("2025-04-01 00:00:00");
        c.today = QStringLiteral("2025-03-15 00:00:00");
        c.accessFilter = UserAccessFilter();
        return c;
    }

    // The pay rows (payRows) as a change leaves them: each employee it lists with amounts has
    // his 2024 row closed the day before 1 April 2025 and a new row from then on.
    static QStringList changedRows(QStringList rows, const CPayChangeRun& run)
    {
        for (const PayChangeLine& line : run.Lines()) {
            if (line.refusal != PayChangeLine::None)
                continue;
            const QString old = QStringLiteral("%1 2024-01-01 ").arg(line.empid);
            const auto at =
                std::find_if(rows.begin(), rows.end(), [&](const QString& row) { return row.startsWith(old); });
            if (at == rows.end())
                continue; // the comparison shows the row missing
            *at = QStringLiteral("%1 2024-01-01 2025-03-31 %2  Annual").arg(line.empid).arg(line.oldPay, 0, 'f', 2);
            rows.insert(at + 1, QStringLiteral("%1 2025-04-01  %2  Annual Global Pay Change")
                                    .arg(line.empid)
                                    .arg(line.newPay, 0, 'f', 2));
        }
        return rows;
    }

    template <class View> View* open(const char* viewClass, int caption)
    {
        f->addTemplate<View>(viewClass);
        f->app->SetPendingCaption(caption);
        f->app->GetDocTemplate(QString::fromLatin1(viewClass))->OpenDocumentFile();
        return f->activeView<View>();
    }
    // Presses a button and waits for the run it starts to end.
    static bool run(CPayChangeBase* view, int button)
    {
        QSignalSpy finished(view, &CPayChangeBase::runFinished);
        view->OnCmdMsg(button, nullptr);
        return finished.size() == 1 || finished.wait(TestWait::kBoundMs);
    }

private slots:
    void init()
    {
        f = std::make_unique<PayChangeFixture>();
        company();
    }
    void cleanup() { f.reset(); }

    // A change by percentage and by amount, made twice with the same date: the first changes
    // everyone it lists with amounts, the second finds them changed already.
    void salaryChange_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("value");
        QTest::addColumn<QStringList>("listed");
        const QString grade = QStringLiteral("Invalid - Employee salary is based on a specific grade");
        const QString none = QStringLiteral("Invalid - There is no salary record for this employee");
        const QString band = QStringLiteral("Invalid - New pay is invalid for the current salary band");
        const QString closed = QStringLiteral("Invalid - Last Salary History Record Already Closed");
        QTest::newRow("percentage 10, rounded to pennies")
            << int(PayChangeCriteria::Percentage) << 10.0
            << QStringList{"1 Adams 20000.00 22000.00", "2 Brown 20000.00 22000.00", "5 Eyre " + grade,
                           "6 Ford " + none,           "7 Gray " + band,            "8 Hale " + closed,
                           "10 Jury 1234.56 1358.02"};
        QTest::newRow("amount 1000, the band's upper limit")
            << int(PayChangeCriteria::Amount) << 1000.0
            << QStringList{"1 Adams 20000.00 21000.00", "2 Brown 20000.00 21000.00", "5 Eyre " + grade,
                           "6 Ford " + none,           "7 Gray 20000.00 21000.00",  "8 Hale " + closed,
                           "10 Jury 1234.56 2234.56"};
    }
    void salaryChange()
    {
        QFETCH(int, kind);
        QFETCH(double, value);
        QFETCH(QStringList, listed);
        const QStringList before = f->payRows();

        CPayChangeRun report(salary(kind, value));
        QVERIFY2(report.Compute(*f->db()), qPrintable(report.Error()));
        QCOMPARE(PayChangeFixture::lines(report), listed);
        QCOMPARE(f->payRows(), before);

        CPayChangeRun update(salary(kind, value));
        QVERIFY2(update.Update(*f->db()), qPrintable(update.Error()));
        QCOMPARE(PayChangeFixture::lines(update), listed);
        const QStringList after = f->payRows();
        QCOMPARE(after, changedRows(before, update));

        // The same change again finds every changed employee changed already.
        CPayChangeRun again(salary(kind, value));
        QVERIFY2(again.Update(*f->db()), qPrintable(again.Error()));
        for (const PayChangeLine& line : again.Lines())
            QVERIFY2(line.refusal != PayChangeLine::None, qPrintable(QString::number(line.empid)));
        QCOMPARE(f->payRows(), after);
        QVERIFY(f->messages.isEmpty());
    }

    // Each choice narrows the employees changed: department and location (a blank code
    // too), post and old pay.
    void selection_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("post");
        QTest::addColumn<double>("oldPay");
        QTest::addColumn<QStringList>("listed");
        const QString all = QStringLiteral("<<ALL>>");
        const QString blank = QStringLiteral("<<BLANK>>");
        QTest::newRow("department D1 leaves out the blank one")
            << "D1" << all << all << -1.0 << QStringList{"1", "2", "5", "6", "7", "8"};
        QTest::newRow("blank department") << blank << all << all << -1.0 << QStringList{"10"};
        QTest::newRow("location L1") << all << "L1" << all << -1.0 << QStringList{"1", "2"};
        QTest::newRow("blank location")
            << all << blank << all << -1.0 << QStringList{"4", "5", "6", "7", "8", "10"};
        QTest::newRow("post") << all << all << "Boss" << -1.0 << QStringList{"2"};
        QTest::newRow("old pay") << all << all << all << 1234.56 << QStringList{"10"};
        QTest::newRow("negative old pay") << all << all << all << -500.0 << QStringList{"1"};
    }
    void selection()
    {
        QFETCH(QString, department);
        QFETCH(QString, location);
        QFETCH(QString, post);
        QFETCH(double, oldPay);
        QFETCH(QStringList, listed);
        f->exec(QStringLiteral("UPDATE [Employee] SET [LocCode] = 'L1' WHERE [empid] IN (1, 2)"));
        f->exec(QStringLiteral("UPDATE [Employee] SET [DeptCode] = '' WHERE [empid] = 10"));
        f->exec(QStringLiteral("UPDATE [e-jobs] SET [position] = 'Boss' WHERE [empid] = 2"));
        f->exec(QStringLiteral("INSERT INTO [e-payhist] ([empid], [datefrom], [pay], [period]) VALUES "
                               "(1, '2024-06-01 00:00:00', -500, 'Annual')"));
        f->exec(QStringLiteral("UPDATE [e-payhist] SET [dateto] = '2024-05-31 00:00:00' WHERE [empid] = 1 "
                               "AND [datefrom] = '2024-01-01 00:00:00'"));
        PayChangeCriteria c = salary(PayChangeCriteria::Amount, 1000);
        c.department = department;
        c.location = location;
        c.post = post;
        c.oldPay = oldPay;
        c.accessFilter.clear(); // every department, the blank one too
        CPayChangeRun run(c);
        QVERIFY2(run.Compute(*f->db()), qPrintable(run.Error()));
        QStringList ids;
        for (const PayChangeLine& line : run.Lines())
            ids << QString::number(line.empid);
        QCOMPARE(ids, listed);
    }

    // The old pay list shows currencies; the choice is read back whole, its sign too.
    void oldPayChoice_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("oldPay");
        QTest::newRow("all") << "<<ALL>>" << -1.0;
        QTest::newRow("pennies") << CLookupCombo::FormatAmount(1358.02) << 1358.02;
        QTest::newRow("thousands") << CLookupCombo::FormatAmount(28500) << 28500.0;
        QTest::newRow("negative") << CLookupCombo::FormatAmount(-500) << -500.0;
    }
    void oldPayChoice()
    {
        QFETCH(QString, shown);
        QFETCH(double, oldPay);
        QCOMPARE(CPayChange::OldPayFromText(shown, 7.0), oldPay);
    }

    // The new pay of a rounded change is an old pay the list offers again.
    void newPayChosenAgain()
    {
        CPayChangeRun update(salary(PayChangeCriteria::Percentage, 10));
        QVERIFY(update.Update(*f->db()));
        PayChangeCriteria next = salary(PayChangeCriteria::Amount, 1);
        next.oldPay = 1358.02;
        next.effective = QStringLiteral("2025-05-01 00:00:00");
        CPayChangeRun chosen(next);
        QVERIFY(chosen.Compute(*f->db()));
        QCOMPARE(PayChangeFixture::lines(chosen), QStringList{"10 Jury 1358.02 1359.02"});
    }

    // A salary change and another user's new pay row for Adams through the pay page, at the
    // same moment, each on a connection of its own: the page's save holds Adams and has ended
    // his row when the change starts, and goes on to its write only once the change waits for
    // him, so that neither outcome depends on how fast either runs. The change follows the row
    // the save added; Adams has one open row.
    void aChangeAndAPageSaveAtOnce()
    {
        if (!TestDb::isPostgres())
            QSKIP("On SQLite both take the write lock before they read: the second waits for the first");
        const QString connect = f->app->GetDataSourceName();
        const std::unique_ptr<CDatabase> watch = TestDb::open(connect);
        CPayChangeRun change(salary(PayChangeCriteria::Amount, 1000));
        bool changed = false;
        std::atomic<bool> changeEnded{false};
        std::thread changing;
        bool paused = false;
        // The pause comes on the change's thread too, at its own write: only the page's stops.
        const std::thread::id pageThread = std::this_thread::get_id();
        SetSavePauseHook([&] {
            if (std::this_thread::get_id() != pageThread || std::exchange(paused, true))
                return;
            changing = std::thread([&] {
                const std::unique_ptr<CDatabase> db = TestDb::open(connect);
                changed = change.Update(*db);
                changeEnded = true;
            });
            TestWait::Until([&] { return changeEnded || TestWait::LockWaiters(*watch) > 0; });
        });
        const auto restore = qScopeGuard([&] {
            SetSavePauseHook({});
            SetActiveEmpIdGetter({});
            if (changing.joinable())
                changing.join();
        });
        SetActiveEmpIdGetter([] { return 1L; });
        const bool saved = AddDatedRowThroughPage(QStringLiteral("[e-payhist]"), QStringLiteral("01/03/2025"),
                                                  QStringLiteral("21000"));
        if (changing.joinable())
            changing.join();
        QVERIFY(paused);
        QVERIFY2(saved, qPrintable(f->messages.join(QLatin1Char('|'))));
        QVERIFY2(changed, qPrintable(change.Error()));
        const QStringList adams = f->payRows().filter(QRegularExpression(QStringLiteral("^1 ")));
        QCOMPARE(adams, QStringList({"1 2024-01-01 2025-02-28 20000.00  Annual",
                                     "1 2025-03-01 2025-03-31 21000.00",
                                     "1 2025-04-01  22000.00   Global Pay Change"}));
    }

    // Another user changes Adams' pay, or makes him a leaver, after the change read it and
    // before it writes: the change leaves Adams as that user left him and lists him as changed
    // by another user; everyone else is changed as without him.
    void changedAfterTheRunRead_data()
    {
        QTest::addColumn<QString>("otherUser");
        QTest::newRow("pay amended") << "UPDATE [e-payhist] SET [pay] = 20500 WHERE [empid] = 1";
        QTest::newRow("row closed") << "UPDATE [e-payhist] SET [dateto] = #2025-06-30# WHERE [empid] = 1";
        QTest::newRow("newer row") << "INSERT INTO [e-payhist] ([empid], [datefrom], [pay], [period]) VALUES (1, "
                                      "#2025-03-01#, 20500, 'Annual')";
        QTest::newRow("rows deleted") << "DELETE FROM [e-payhist] WHERE [empid] = 1";
        // As the leaver page saves him when its question to close his open rows is answered No.
        QTest::newRow("made a leaver") << "UPDATE [Employee] SET [left] = TRUE, [dateleft] = #2025-03-20# WHERE "
                                          "[empid] = 1";
    }
    void changedAfterTheRunRead()
    {
        QFETCH(QString, otherUser);
        const QStringList before = f->payRows();
        CPayChangeRun report(salary(PayChangeCriteria::Amount, 1000));
        QVERIFY2(report.Compute(*f->db()), qPrintable(report.Error()));

        std::unique_ptr<CDatabase> other = TestDb::open(f->app->GetDataSourceName());
        MessageBoxRecorder::SetAnotherUsersConnection(other.get(), true);
        const auto restore = qScopeGuard([&] {
            SetSavePauseHook({});
            MessageBoxRecorder::SetAnotherUsersConnection(other.get(), false);
        });
        QStringList adamsLeft;
        SetSavePauseHook([&] {
            other->ExecuteSQL(otherUser);
            adamsLeft = f->payRows().filter(QRegularExpression(QStringLiteral("^1 ")));
        });
        CPayChangeRun update(salary(PayChangeCriteria::Amount, 1000));
        QVERIFY2(update.Update(*f->db()), qPrintable(update.Error()));
        SetSavePauseHook({});

        QStringList listed = PayChangeFixture::lines(report);
        QCOMPARE(listed.first(), QStringLiteral("1 Adams 20000.00 21000.00"));
        listed.first() = QStringLiteral("1 Adams Invalid - Salary History Changed By Another User");
        QCOMPARE(PayChangeFixture::lines(update), listed);
        QCOMPARE(f->payRows(),
                 adamsLeft + changedRows(before.filter(QRegularExpression(QStringLiteral("^(?!1 )"))), update));
        QVERIFY(!f->db()->InTransaction());
    }

    // Another user lowers Gray's band below his new pay after the change worked it out and
    // before it writes: the change reads the band again under its hold and lists Gray as
    // outside it, leaving his pay as it was; everyone else is changed as without him.
    void bandChangedAfterTheRunRead()
    {
        const QStringList before = f->payRows();
        CPayChangeRun update(salary(PayChangeCriteria::Amount, 1000));
        {
            ChangeAtThePause otherUser(f->app->GetDataSourceName(),
                                       QStringLiteral("UPDATE [v-salaryband] SET [uppersalarylimit] = 20500 "
                                                      "WHERE [SalaryBand] = 'B1'"));
            QVERIFY2(update.Update(*f->db()), qPrintable(update.Error()));
            QVERIFY(otherUser.stored());
        }
        const QStringList listed = PayChangeFixture::lines(update);
        QVERIFY2(listed.contains(QStringLiteral("7 Gray Invalid - New pay is invalid for the current salary band")),
                 qPrintable(listed.join(QLatin1Char('|'))));
        QVERIFY2(listed.contains(QStringLiteral("1 Adams 20000.00 21000.00")), qPrintable(listed.join(QLatin1Char('|'))));
        QCOMPARE(f->payRows().filter(QRegularExpression(QStringLiteral("^7 "))),
                 before.filter(QRegularExpression(QStringLiteral("^7 "))));
        QCOMPARE(f->payRows(), changedRows(before, update));
        QVERIFY(!f->db()->InTransaction());
    }

    // Another user gives Gray a new job in a narrower band after the change worked his pay
    // out and before it writes: his current pay fits the new band, the change's new pay does
    // not. The change checks the band of the job he holds when it writes, lists him as outside
    // it, and leaves his pay as it was; by grade as by salary.
    void bandOfANewJobAfterTheRunRead_data()
    {
        QTest::addColumn<bool>("byGrade");
        QTest::newRow("salary change: Gray refused, pay kept") << false;
        QTest::newRow("grade change: Gray refused, pay kept") << true;
    }
    void bandOfANewJobAfterTheRunRead()
    {
        QFETCH(bool, byGrade);
        f->band(QStringLiteral("B2"), 19000, 20500);
        PayChangeCriteria criteria = salary(PayChangeCriteria::Amount, 1000);
        if (byGrade) {
            f->grade(QStringLiteral("G7"), 20000);
            f->exec(QStringLiteral("UPDATE [e-payhist] SET [GradeCode] = 'G7' WHERE [empid] = 7"));
            criteria.grade = true;
            criteria.gradeCode = QStringLiteral("G7");
        }
        const QStringList before = f->payRows();
        CPayChangeRun update(criteria);
        {
            ChangeAtThePause otherUser(f->app->GetDataSourceName(),
                                       QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [position], "
                                                      "[SalaryBand]) VALUES (7, #2025-03-01#, 'Clerk', 'B2')"));
            QVERIFY2(update.Update(*f->db()), qPrintable(update.Error()));
            QVERIFY(otherUser.stored());
        }
        const QStringList listed = PayChangeFixture::lines(update);
        QVERIFY2(listed.contains(QStringLiteral("7 Gray Invalid - New pay is invalid for the current salary band")),
                 qPrintable(listed.join(QLatin1Char('|'))));
        QCOMPARE(f->payRows().filter(QRegularExpression(QStringLiteral("^7 "))),
                 before.filter(QRegularExpression(QStringLiteral("^7 "))));
        QVERIFY(!f->db()->InTransaction());
    }

    // What another user does to Gray between the change's read and its write, each found by
    // the write under his hold: a new job whose band is named in another case than its code
    // is kept to that band's limits, as the database matches codes; one without a band leaves
    // him free of one; made a leaver, he is left as he was.
    void jobOrLeavingAfterTheRunRead_data()
    {
        QTest::addColumn<QString>("otherUser");
        QTest::addColumn<QString>("listed");
        QTest::newRow("narrower band in lower case: refused, pay kept")
            << "INSERT INTO [e-jobs] ([empid], [datefrom], [position], [SalaryBand]) VALUES (7, #2025-03-01#, "
               "'Clerk', 'b2')"
            << "7 Gray Invalid - New pay is invalid for the current salary band";
        QTest::newRow("wider band in lower case: changed")
            << "INSERT INTO [e-jobs] ([empid], [datefrom], [position], [SalaryBand]) VALUES (7, #2025-03-01#, "
               "'Clerk', 'b3')"
            << "7 Gray 20000.00 21000.00";
        QTest::newRow("job without a band: changed")
            << "INSERT INTO [e-jobs] ([empid], [datefrom], [position], [SalaryBand]) VALUES (7, #2025-03-01#, "
               "'Clerk', NULL)"
            << "7 Gray 20000.00 21000.00";
        QTest::newRow("made a leaver: listed as changed meanwhile, pay kept")
            << "UPDATE [Employee] SET [left] = TRUE WHERE [empid] = 7"
            << "7 Gray Invalid - Salary History Changed By Another User";
    }
    void jobOrLeavingAfterTheRunRead()
    {
        QFETCH(QString, otherUser);
        QFETCH(QString, listed);
        f->band(QStringLiteral("B2"), 19000, 20500);
        f->band(QStringLiteral("B3"), 1000, 90000);
        const QStringList before = f->payRows().filter(QRegularExpression(QStringLiteral("^7 ")));
        CPayChangeRun update(salary(PayChangeCriteria::Amount, 1000));
        {
            ChangeAtThePause other(f->app->GetDataSourceName(), otherUser);
            QVERIFY2(update.Update(*f->db()), qPrintable(update.Error()));
            QVERIFY(other.stored());
        }
        const QStringList lines = PayChangeFixture::lines(update).filter(QRegularExpression(QStringLiteral("^7 ")));
        QVERIFY2(lines.size() == 1 && lines.first().startsWith(listed), qPrintable(lines.join(QLatin1Char('|'))));
        const QStringList after = f->payRows().filter(QRegularExpression(QStringLiteral("^7 ")));
        if (listed.contains(QStringLiteral("Invalid")))
            QCOMPARE(after, before);
        else
            QVERIFY2(after.size() == 2 && after.last().startsWith(QStringLiteral("7 2025-04-01  21000.00")),
                     qPrintable(after.join(QLatin1Char('|'))));
        QVERIFY(!f->db()->InTransaction());
    }

    // Another user narrows the band of Gray's job while the change's batch has checked his new
    // pay against it and not yet committed: the band is held with him, as the job names it in
    // whatever case, so the other user waits and is turned away, and the pay stored keeps
    // within the band as stored.
    void bandNarrowedWhileTheBatchWrites_data()
    {
        QTest::addColumn<QString>("named");
        QTest::newRow("job names the band as its code: band kept") << "B2";
        QTest::newRow("job names the band in lower case: band kept") << "b2";
    }
    void bandNarrowedWhileTheBatchWrites()
    {
        QFETCH(QString, named);
        f->band(QStringLiteral("B2"), 19000, 21500);
        f->exec(QStringLiteral("INSERT INTO [e-jobs] ([empid], [datefrom], [position], [SalaryBand]) VALUES (7, "
                               "#2025-03-01#, 'Clerk', '%1')")
                    .arg(named));
        static std::unique_ptr<CDatabase> other;
        static int bandReads;
        static bool tried;
        static bool stored;
        other = TestDb::open(HeldWriteLock::ShortLockWait(f->app->GetDataSourceName()));
        bandReads = 0;
        tried = stored = false;
        MessageBoxRecorder::SetAnotherUsersConnection(other.get(), true);
        const auto restore = qScopeGuard([] {
            WriteCheck::Install();
            MessageBoxRecorder::SetAnotherUsersConnection(other.get(), false);
            other.reset();
        });
        // The batch's next statement after its read of the bands' limits.
        OdbcStatement::SetObserver([](CDatabase& db, const QString& sql, const std::vector<QVariant>&) {
            if (&db == other.get() || tried)
                return;
            if (sql.contains(QLatin1String("lowersalarylimit")) && !sql.startsWith(QLatin1String("UPDATE")))
                ++bandReads;
            else if (bandReads == 2) {
                tried = true;
                try {
                    OdbcStatement(*other).execDirect(other->rewrite(QStringLiteral(
                        "UPDATE [v-salaryband] SET [uppersalarylimit] = 20500 WHERE [SalaryBand] = 'B2'")));
                    stored = true;
                } catch (const CDBException&) {
                }
            }
        });
        CPayChangeRun update(salary(PayChangeCriteria::Amount, 1000));
        QVERIFY2(update.Update(*f->db()), qPrintable(update.Error()));
        QVERIFY(tried);
        const QStringList lines = PayChangeFixture::lines(update).filter(QRegularExpression(QStringLiteral("^7 ")));
        QVERIFY2(lines == QStringList{QStringLiteral("7 Gray 20000.00 21000.00")}, qPrintable(lines.join(QLatin1Char('|'))));
        QVERIFY2(!stored, "the band's limits were changed under a pay the batch had checked against them");
        QCOMPARE(CountRows(QStringLiteral("[v-salaryband] WHERE [SalaryBand] = 'B2' AND [uppersalarylimit] = 21500")), 1L);
        QVERIFY(!f->db()->InTransaction());
    }

    // An employee in a band is refused on his pay row's dates as one without: a row that ends
    // before the effective date, or one that starts on or after it, is neither closed nor
    // followed, and the listing says why.
    void bandedEmployeeRowOutOfDate_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("listed");
        QTest::newRow("row closed before the date: closed")
            << "2023-01-01" << "2024-12-31"
            << QStringLiteral("11 Kerr Invalid - Last Salary History Record Already Closed");
        QTest::newRow("row from the date on: later")
            << "2025-04-01" << "NULL" << QStringLiteral("11 Kerr Invalid - Later Salary History Record Already Exists");
        QTest::newRow("row from after the date: later")
            << "2025-05-01" << "NULL" << QStringLiteral("11 Kerr Invalid - Later Salary History Record Already Exists");
    }
    void bandedEmployeeRowOutOfDate()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, listed);
        f->employee(11, QStringLiteral("Kerr"), QString(), QStringLiteral("D1"), false);
        f->job(11, QStringLiteral("Clerk"), QStringLiteral("B1"));
        f->pay(11, from.toLatin1().constData(), to.toLatin1().constData(), 20000);
        const QStringList before = f->payRows();

        CPayChangeRun report(salary(PayChangeCriteria::Amount, 500));
        QVERIFY2(report.Compute(*f->db()), qPrintable(report.Error()));
        QVERIFY2(PayChangeFixture::lines(report).contains(listed), qPrintable(PayChangeFixture::lines(report).join(QLatin1Char('|'))));

        CPayChangeRun update(salary(PayChangeCriteria::Amount, 500));
        QVERIFY2(update.Update(*f->db()), qPrintable(update.Error()));
        QVERIFY2(PayChangeFixture::lines(update).contains(listed), qPrintable(PayChangeFixture::lines(update).join(QLatin1Char('|'))));
        QCOMPARE(f->payRows().filter(QRegularExpression(QStringLiteral("^11 "))),
                 before.filter(QRegularExpression(QStringLiteral("^11 "))));
        QVERIFY(!f->db()->InTransaction());
    }

    // The database refusing the third employee's new row: nobody is changed, and the window
    // says so with the database's reason.
    void refusalChangesNobody()
    {
        f->refuseRowsOf(QStringLiteral("e-payhist"), 7);
        const QStringList before = f->payRows();
        auto* view = open<CPayChange>("CPayChange", 32841);
        QVERIFY(view);
        view->m_nKind = PayChangeCriteria::Amount;
        view->m_dAmount = 1000;
        view->m_strEffective = QStringLiteral("2025-04-01 00:00:00");
        view->UpdateData(false);
        QVERIFY(run(view, CPayChange::IDC_UPDATE));
        QCOMPARE(f->payRows(), before);
        QCOMPARE(f->messages.size(), 2);
        QCOMPARE(f->messages.first(), QStringLiteral("Are you sure you wish to continue and make permanent changes?"));
        QVERIFY2(f->messages.last().startsWith(QStringLiteral("The pay was not changed; nothing has been changed.")),
                 qPrintable(f->messages.last()));
        QVERIFY2(f->messages.last().contains(QStringLiteral("refused")), qPrintable(f->messages.last()));
        QVERIFY(!view->LastRun());
    }

    // A change of more employees than one transaction writes, the database refusing an
    // employee of the second: the first stays written, the window says the change stopped
    // and shows the audit of the employees it reached; nobody after them is changed. The same
    // change run again from the window changes the rest and nobody twice, by salary as by
    // grade, whose pay moves only with its last employees.
    void refusalPartWay_data()
    {
        QTest::addColumn<bool>("byGrade");
        QTest::newRow("salary change") << false;
        QTest::newRow("grade change") << true;
    }
    void refusalPartWay()
    {
        QFETCH(bool, byGrade);
        const QString grade = byGrade ? QStringLiteral("G9") : QString();
        if (byGrade)
            f->grade(grade, 20000);
        for (long id = 101; id <= 400; ++id) {
            f->employee(id, QStringLiteral("Many%1").arg(id), QString(), QStringLiteral("D1"));
            f->job(id, QStringLiteral("Clerk"));
            f->pay(id, "2024-01-01", "NULL", 20000, grade);
        }
        f->refuseRowsOf(QStringLiteral("e-payhist"), 390);
        CPayChangeBase* view = nullptr;
        if (byGrade) {
            auto* gradeView = open<CPayChangeGrade>("CPayChangeGrade", 32908);
            QVERIFY(gradeView);
            QCOMPARE(gradeView->m_strGrade, grade);
            gradeView->m_nMode = 1;
            gradeView->m_nKind = PayChangeCriteria::Absolute;
            gradeView->m_dAbsolute = 21000;
            view = gradeView;
        } else {
            view = open<CPayChange>("CPayChange", 32841);
            QVERIFY(view);
            view->m_nKind = PayChangeCriteria::Amount;
            view->m_dAmount = 1000;
        }
        view->m_strEffective = QStringLiteral("2025-04-01 00:00:00");
        view->UpdateData(false);
        QVERIFY(run(view, CPayChangeBase::IDC_UPDATE));
        QCOMPARE(f->messages.size(), 2);
        QVERIFY2(f->messages.last().startsWith(QStringLiteral("The pay change stopped before it reached every employee.")),
                 qPrintable(f->messages.last()));
        QVERIFY2(f->messages.last().contains(QStringLiteral("Run the same change again to change the rest")),
                 qPrintable(f->messages.last()));
        QVERIFY2(f->messages.last().contains(QStringLiteral("refused")), qPrintable(f->messages.last()));
        const CPayChangeRun* audited = view->LastRun();
        QVERIFY(audited);
        QStringList changed;
        for (const PayChangeLine& line : audited->Lines())
            if (line.refusal == PayChangeLine::None)
                changed << QString::number(line.empid);
        QVERIFY2(!changed.isEmpty() && audited->Lines().back().empid < 390, qPrintable(changed.join(u' ')));
        const auto added = [this] {
            QStringList ids;
            for (const QString& row : f->payRows())
                if (row.endsWith(QStringLiteral("Global Pay Change")))
                    ids << row.section(u' ', 0, 0);
            return ids;
        };
        QCOMPARE(added(), changed);
        const QString gradePay = QStringLiteral("SELECT [SalaryAmount] FROM [v-salarygrade] WHERE [GradeCode] = 'G9'");
        if (byGrade)
            QCOMPARE(FirstText(*f->db(), gradePay).toDouble(), 20000.0);

        // Run again, the database no longer refusing: the rest are changed.
        f->allowRowsOf(QStringLiteral("e-payhist"));
        f->messages.clear();
        QVERIFY(run(view, CPayChangeBase::IDC_UPDATE));
        QCOMPARE(f->messages, QStringList{"Are you sure you wish to continue and make permanent changes?"});
        QVERIFY(view->LastRun());
        for (const PayChangeLine& line : view->LastRun()->Lines())
            if (line.refusal == PayChangeLine::None)
                changed << QString::number(line.empid);
        QCOMPARE(added(), changed);
        // Each of the many has his 2024 row closed the day before the date and one row from it,
        // paid 1000 more: no one left out, no one changed twice.
        QCOMPARE(CountRows(QStringLiteral("[e-payhist] WHERE [empid] BETWEEN 101 AND 400")), 600L);
        QCOMPARE(FirstText(*f->db(),
                           QStringLiteral("SELECT COUNT(*) FROM [e-payhist] AS o INNER JOIN [e-payhist] AS n ON "
                                          "n.[empid] = o.[empid] WHERE o.[empid] BETWEEN 101 AND 400 AND o.[datefrom] "
                                          "= #2024-01-01# AND o.[dateto] = #2025-03-31# AND n.[datefrom] = #2025-04-01# "
                                          "AND n.[dateto] IS NULL AND n.[pay] = o.[pay] + 1000"))
                     .toLong(),
                 300L);
        if (byGrade)
            QCOMPARE(FirstText(*f->db(), gradePay).toDouble(), 21000.0);
    }

    // The audit the preview shows, read back from the report file, after Update from the
    // window; answering No changes nothing and shows nothing.
    void auditReport()
    {
        auto* view = open<CPayChange>("CPayChange", 32841);
        QVERIFY(view);
        auto* dept = view->GetDlgItem<CLookupCombo>(CPayChange::IDC_DEPARTMENT);
        QVERIFY(dept->findText(QStringLiteral("<<ALL>>")) == 0);
        view->m_nKind = PayChangeCriteria::Percentage;
        view->m_dPercentage = 10;
        view->m_strEffective = QStringLiteral("2025-04-01 00:00:00");
        view->UpdateData(false);
        const QStringList before = f->payRows();
        f->answer = IDNO;
        view->OnCmdMsg(CPayChange::IDC_UPDATE, nullptr);
        QVERIFY(!view->IsRunning());
        QCOMPARE(f->payRows(), before);
        f->answer = IDYES;
        QVERIFY(run(view, CPayChange::IDC_UPDATE));
        QVERIFY(view->LastRun());
        const QString audit = PayChangeFixture::auditText(*view);
        QCOMPARE(audit, PayChangeFixture::expectedFile(QStringLiteral("salary-audit.rpt")));
        VERIFY_REPORT_LINES(audit, {"#T#Global Pay Change Audit", "", "#E#Department: <<ALL>>", "#E#Location: <<ALL>>",
                                    "#E#Post: <<ALL>>", "#E#Old Pay: <<ALL>>", "#E#Percentage Change of: 10.00%",
                                    "#E#Effective Date: 01/04/2025", "", "", kHeading + "Increase             ,",
                                    "#L#1|Adams, Ann|Clerk|~20,000.00|~22,000.00|~2,000.00|", "...",
                                    "#L#5|Eyre, Ann|Clerk|^Invalid - Employee salary is based on a specific grade|",
                                    "...", "", "#O#|Totals||<£41,234.56|<£45,358.02|>£4,123.46|"});
    }

    // A user whose profile hides pay ("Hide Salary Amount") runs the salary change from its
    // window's own buttons: the Old Pay list names no pay, a change by an amount or a
    // percentage is not offered (its results would tell the pay it worked from) and is refused
    // in words when asked all the same, and Update is refused in words, changing nothing.
    void hiddenPayIsNeitherShownNorChanged()
    {
        f->app->GetUserProfile()->m_Salary = true;
        auto* view = open<CPayChange>("CPayChange", 32841);
        QVERIFY(view);
        auto* oldPay = view->GetDlgItem<CLookupCombo>(CPayChange::IDC_OLD_PAY);
        QCOMPARE(oldPay->count(), 1);
        QCOMPARE(oldPay->itemText(0), QStringLiteral("<<ALL>>"));
        QVERIFY(view->GetDlgItem(CPayChange::IDC_ABSOLUTE_RADIO)->isEnabled());
        QVERIFY(!view->GetDlgItem(CPayChange::IDC_AMOUNT_RADIO)->isEnabled());
        QVERIFY(!view->GetDlgItem(CPayChange::IDC_PERCENTAGE_RADIO)->isEnabled());
        view->m_nKind = PayChangeCriteria::Percentage;
        view->m_dPercentage = 10;
        view->m_strEffective = QStringLiteral("2025-04-01 00:00:00");
        view->UpdateData(false);

        f->messages.clear();
        QSignalSpy finished(view, &CPayChangeBase::runFinished);
        view->GetDlgItem<QPushButton>(CPayChange::IDC_REPORT_ONLY)->click();
        QVERIFY(finished.size() == 1 || finished.wait(TestWait::kBoundMs));
        QVERIFY(!view->LastRun());
        QCOMPARE(f->messages, QStringList{CPayChangeRun::NotOfferedText()});

        const QStringList before = f->payRows();
        f->messages.clear();
        f->answer = IDYES;
        view->GetDlgItem<QPushButton>(CPayChange::IDC_UPDATE)->click();
        QVERIFY(!view->IsRunning());
        QCOMPARE(f->payRows(), before);
        QCOMPARE(f->messages.size(), 1);
        QVERIFY2(f->messages.first().startsWith(QStringLiteral("Your access profile hides salary amounts")),
                 qPrintable(f->messages.first()));
    }

    // What a user whose profile hides pay sees of every run he may ask from the windows (the
    // messages and the report) is the same whatever the hidden figures: each run is made twice,
    // the grade's pay, the employees' pay and a band's limit changed between, across a limit, a
    // band's edge or the grade's pay where a run that worked from them would say something else.
    void hiddenPayRunsTellNothing_data()
    {
        QTest::addColumn<bool>("grade");
        QTest::addColumn<int>("mode"); // the grade change's: 0 apply, 1 change the grade's pay
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("secondGradePay");
        using K = PayChangeCriteria;
        QTest::newRow("grade by an amount up to the most a pay may be")
            << true << 1 << int(K::Amount) << 9975000.0 << 25001.0;
        QTest::newRow("grade by a percentage") << true << 1 << int(K::Percentage) << 100.0 << 25001.0;
        QTest::newRow("grade to an amount within its band, then past it")
            << true << 1 << int(K::Absolute) << 25000.0 << 25001.0;
        QTest::newRow("grade's pay applied, within its band, then past it")
            << true << 0 << int(K::Absolute) << 0.0 << 25001.0;
        QTest::newRow("grade's pay applied, then the grade paying nothing")
            << true << 0 << int(K::Absolute) << 0.0 << 0.0;
        QTest::newRow("salary by an amount to a band's edge") << false << 0 << int(K::Amount) << 1000.0 << 25001.0;
        QTest::newRow("salary by a percentage to a band's edge")
            << false << 0 << int(K::Percentage) << 5.0 << 25001.0;
    }
    void hiddenPayRunsTellNothing()
    {
        QFETCH(bool, grade);
        QFETCH(int, mode);
        QFETCH(int, kind);
        QFETCH(double, value);
        QFETCH(double, secondGradePay);
        // Eyre is on the grade, in Gray's band, which ends at 21,000 or 25,000.
        f->grade(QStringLiteral("G1"), 24000);
        f->exec(QStringLiteral("UPDATE [e-jobs] SET [SalaryBand] = 'B1' WHERE [empid] = 5"));
        const auto figures = [this](double gradePay, double eyrePay, double grayPay, double upper) {
            f->exec(QStringLiteral("UPDATE [v-salarygrade] SET [SalaryAmount] = %1").arg(gradePay, 0, 'f', 2));
            f->exec(QStringLiteral("UPDATE [e-payhist] SET [pay] = %1 WHERE [empid] = 5").arg(eyrePay, 0, 'f', 2));
            f->exec(QStringLiteral("UPDATE [e-payhist] SET [pay] = %1 WHERE [empid] = 7").arg(grayPay, 0, 'f', 2));
            f->exec(QStringLiteral("UPDATE [v-salaryband] SET [uppersalarylimit] = %1").arg(upper, 0, 'f', 2));
        };
        f->app->GetUserProfile()->m_Salary = true;
        CPayChangeBase* view = grade ? static_cast<CPayChangeBase*>(open<CPayChangeGrade>("CPayChangeGrade", 32908))
                                     : open<CPayChange>("CPayChange", 32841);
        QVERIFY(view);
        const auto seen = [&] {
            if (grade)
                static_cast<CPayChangeGrade*>(view)->m_nMode = mode;
            view->m_nKind = kind;
            view->m_dAbsolute = value;
            view->m_dAmount = value;
            view->m_dPercentage = value;
            view->m_strEffective = QStringLiteral("2025-04-01 00:00:00");
            view->UpdateData(false);
            f->messages.clear();
            const bool ended = run(view, CPayChangeBase::IDC_REPORT_ONLY);
            return f->messages.join(u'\n') + QStringLiteral("\n--\n") +
                   (ended && view->LastRun() ? PayChangeFixture::auditText(*view) : QString());
        };
        // Eyre paid the grade's pay, both within the band; then paid less than the grade,
        // whose pay is past the band's end.
        figures(24999, 24999, 20000, 25000);
        const QString first = seen();
        figures(secondGradePay, 24000, 20001, 21000);
        const QString second = seen();
        QCOMPARE(second, first);
        QVERIFY2(!first.contains(QStringLiteral("24,999")) && !first.contains(QStringLiteral("20,000")), qPrintable(first));
    }

    // The run itself refuses to change pay for a user whose profile hides pay, whatever asks
    // it: his grade run makes none of the checks that would keep a pay within its band.
    void hiddenPayUpdateChangesNothing()
    {
        f->grade(QStringLiteral("G1"), 24000);
        PayChangeCriteria c = salary(PayChangeCriteria::Apply, 0);
        c.grade = true;
        c.gradeCode = QStringLiteral("G1");
        c.hidePay = true;
        const QStringList before = f->payRows();
        CPayChangeRun run(c);
        QVERIFY(!run.Update(*f->db()));
        QCOMPARE(run.Error(), CPayChangeRun::HiddenPayUpdateText());
        QCOMPARE(f->payRows(), before);
    }

    // The grade change's window shows the chosen grade's pay to a user who may see pay, and
    // the mask to one whose profile hides it: neither the window nor the report its Report
    // Only prints (which names everyone on the grade) gives the grade's amount away.
    void gradeWindowOnHiddenPay_data()
    {
        QTest::addColumn<bool>("hidePay");
        QTest::newRow("hidden: masked") << true;
        QTest::newRow("not hidden: shown") << false;
    }
    void gradeWindowOnHiddenPay()
    {
        QFETCH(bool, hidePay);
        f->grade(QStringLiteral("G1"), 51234);
        f->pay(11, "2024-01-01", "NULL", 51234, QStringLiteral("G1"));
        f->employee(11, QStringLiteral("Kerr"), QString(), QStringLiteral("D1"));
        f->job(11, QStringLiteral("Clerk"));
        f->app->GetUserProfile()->m_Salary = hidePay;
        auto* view = open<CPayChangeGrade>("CPayChangeGrade", 32908);
        QVERIFY(view);
        QCOMPARE(view->m_strGrade, QStringLiteral("G1"));
        const QString shown = ShownText(view);
        QVERIFY2(HoldsAmount(shown, 51234) != hidePay, qPrintable(shown));
        if (hidePay)
            QCOMPARE(view->GetDlgItemText(CPayChangeGrade::IDC_GRADE_PAY), QStringLiteral("********"));

        view->m_nMode = 0;
        view->UpdateData(false);
        QVERIFY(run(view, CPayChangeGrade::IDC_REPORT_ONLY));
        QVERIFY(view->LastRun());
        const QString report = PayChangeFixture::auditText(*view);
        QVERIFY2(report.contains(QStringLiteral("Kerr")), qPrintable(report));
        QVERIFY2(HoldsAmount(report, 51234) != hidePay, qPrintable(report));
        QVERIFY2(HoldsAmount(ShownText(view), 51234) != hidePay, qPrintable(ShownText(view)));
    }

    // A grade change whose new grade pay would pass the most a pay may be is refused before
    // anything is read or written; the refusal names the figure it would have been only to a
    // user who may see pay, since less the amount typed it is the grade's pay.
    void gradePayPastTheRangeOnHiddenPay_data()
    {
        QTest::addColumn<bool>("hidePay");
        QTest::newRow("hidden: not offered") << true;
        QTest::newRow("not hidden: refused with the figure") << false;
    }
    void gradePayPastTheRangeOnHiddenPay()
    {
        QFETCH(bool, hidePay);
        f->grade(QStringLiteral("G1"), 51234);
        f->app->GetUserProfile()->m_Salary = hidePay;
        auto* view = open<CPayChangeGrade>("CPayChangeGrade", 32908);
        QVERIFY(view);
        QCOMPARE(view->m_strGrade, QStringLiteral("G1"));
        view->m_nMode = 1;
        view->m_nKind = PayChangeCriteria::Amount;
        view->m_dAmount = 9999999;
        view->m_strEffective = QStringLiteral("2025-04-01 00:00:00");
        view->UpdateData(false);
        f->messages.clear();
        QVERIFY(run(view, CPayChangeGrade::IDC_REPORT_ONLY));
        QVERIFY(!view->LastRun());
        QCOMPARE(f->messages.size(), 1);
        // A change by an amount is not offered to him at all.
        if (hidePay) {
            QCOMPARE(f->messages.first(), CPayChangeRun::NotOfferedText());
            return;
        }
        QVERIFY2(f->messages.first().contains(QStringLiteral("outside the range")), qPrintable(f->messages.first()));
        QVERIFY2(f->messages.first().contains(QStringLiteral("10,051,233")), qPrintable(f->messages.first()));
    }

    // The audits on pages of every depth over a span taller than their tallest block (an
    // employee with the zero-pay warning): a break falls exactly at the end of a block and
    // one unit past it, and every page reads cleanly, its last line above the footer.
    void auditPageBreaks_data()
    {
        QTest::addColumn<bool>("grade");
        QTest::addColumn<QStringList>("lines");
        const QString title = QStringLiteral("#T#Global Pay Change Report (No Changes Made)");
        QTest::newRow("salary, lines with the warning")
            << false
            << QStringList{title, "", "#E#Department: <<ALL>>", "#E#Location: <<ALL>>", "#E#Post: <<ALL>>",
                           "#E#Old Pay: <<ALL>>", "#E#Amount Change by: (£25,000.00)", "#E#Effective Date: 01/04/2025",
                           "", "", kHeading + "Decrease             ,",
                           "#L#1|Adams, Ann|Clerk|~20,000.00|~0.00|~(20,000.00)|", "#L#|||^Warning - Pay is now zero|"};
        QTest::newRow("grade") << true
                               << QStringList{title, "", "#E#Grade: G1", "#E#Update Grade to: £24,000.00",
                                              "#E#Effective Date: 01/04/2025", "", "", kHeading + "Increase             ,",
                                              "#L#~5|Eyre, Ann|Clerk|~24,000.00|~24,000.00|~0.00|", "...", "",
                                              "#O#|Totals||<£304,000.00|<£312,000.00|>£8,000.00|"};
    }
    void auditPageBreaks()
    {
        QFETCH(bool, grade);
        QFETCH(QStringList, lines);
        f->grade(QStringLiteral("G1"), 24000);
        for (long id = 13; id <= 24; ++id) {
            f->employee(id, QStringLiteral("Staff%1").arg(id), QString(), QStringLiteral("D1"));
            f->job(id, QStringLiteral("Clerk"));
            f->pay(id, "2024-01-01", "NULL", id % 3 ? 20000 : 30000, grade ? QStringLiteral("G1") : QString());
        }
        PayChangeCriteria c = salary(PayChangeCriteria::Amount, -25000);
        if (grade) {
            c.grade = true;
            c.gradeCode = QStringLiteral("G1");
            c.kind = PayChangeCriteria::Apply;
        }
        CPayChangeRun run(c);
        QVERIFY2(run.Compute(*f->db()), qPrintable(run.Error()));
        QVERIFY(run.Lines().size() >= 12);
        QCOMPARE(std::count_if(run.Lines().begin(), run.Lines().end(), [](const PayChangeLine& line) {
                     return line.zeroPay && line.refusal == PayChangeLine::None;
                 }) > 0,
                 !grade);
        const auto write = [&](CReportFile& file, const CReportFonts& fonts) {
            run.WriteReport(file, fonts, QStringLiteral("Test Organisation Ltd"), false, QStringLiteral("<<ALL>>"),
                            QStringLiteral("<<ALL>>"));
        };
        CReportFonts fonts;
        ReportPages::measure(fonts);
        // The first page holds the title block and a few lines above the reserve of four footers.
        const int first = 2 * fonts.m_nTitleHeight + (grade ? 3 : 6) * fonts.m_nSectionHeight +
                          3 * fonts.m_nBodyHeight + fonts.m_nHeadingHeight + 4 * fonts.m_nFooterHeight +
                          4 * fonts.m_nBodyHeight;
        int most = 0;
        VERIFY_REPORT_DEPTHS(first, first + 2 * fonts.m_nBodyHeight, write, most);
        QVERIFY2(most >= 3, qPrintable(QString::number(most)));
        int pages = 0;
        QString text;
        QVERIFY(ReportPages::faultsAtDepth(20000, write, pages, &text).isEmpty());
        VERIFY_REPORT_LINES(text, lines);
        // A later page starts with the organisation, the title, two empty lines and the heading.
        QVERIFY(ReportPages::faultsAtDepth(first, write, pages, &text).isEmpty());
        QVERIFY(pages >= 3);
        VERIFY_REPORT_LINES(text.section(QLatin1Char('\f'), 1), {"", "#T#Test Organisation Ltd", lines[0], "", "",
                                                                  lines[grade ? 7 : 10]});
    }

    // Validation of the form, in its order.
    void refusedValues_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("absolute on every pay") << int(PayChangeCriteria::Absolute) << 25000.0
                                               << "Absolute change can only be applied to specific pay level.";
        QTest::newRow("no amount") << int(PayChangeCriteria::Amount) << 0.0 << "No change from old pay.";
        QTest::newRow("no percentage") << int(PayChangeCriteria::Percentage) << 0.0 << "Invalid percentage change.";
    }
    void refusedValues()
    {
        QFETCH(int, kind);
        QFETCH(double, value);
        QFETCH(QString, message);
        auto* view = open<CPayChange>("CPayChange", 32841);
        view->m_nKind = kind;
        view->m_dAbsolute = view->m_dAmount = view->m_dPercentage = value;
        view->UpdateData(false);
        view->OnCmdMsg(CPayChange::IDC_REPORT_ONLY, nullptr);
        QVERIFY(!view->IsRunning());
        QCOMPARE(f->messages, QStringList{message});
    }

    // On a machine whose locale groups thousands with "." the amounts are read as the
    // currency edits show them; more than two decimals are refused in the field's words.
    void amountsInTheUsersSeparators_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("adams"); // Adams's line of the report, or the refusal
        QTest::newRow("absolute as the edit shows it")
            << int(PayChangeCriteria::Absolute) << QStringLiteral("61.000,00\u00A0€") << "1 Adams 20000.00 61000.00";
        QTest::newRow("absolute with three decimals")
            << int(PayChangeCriteria::Absolute) << QStringLiteral("61.000,005") << "Invalid salary amount.";
        QTest::newRow("amount of a thousand and a half")
            << int(PayChangeCriteria::Amount) << QStringLiteral("1.000,50") << "1 Adams 20000.00 21000.50";
        QTest::newRow("amount with three decimals")
            << int(PayChangeCriteria::Amount) << QStringLiteral("1,125") << "Invalid change amount.";
    }
    void amountsInTheUsersSeparators()
    {
        QFETCH(int, kind);
        QFETCH(QString, typed);
        QFETCH(QString, adams);
        const UsersLocale german(UsersLocale::German());
        auto* view = open<CPayChange>("CPayChange", 32841);
        QVERIFY(view);
        view->m_nKind = kind;
        view->m_strEffective = QStringLiteral("2025-04-01 00:00:00");
        view->UpdateData(false);
        auto* oldPay = view->GetDlgItem<CLookupCombo>(CPayChange::IDC_OLD_PAY);
        oldPay->setCurrentIndex(oldPay->findText(CLookupCombo::FormatAmount(20000)));
        QCOMPARE(oldPay->currentText(), QStringLiteral("20.000,00\u00A0€"));
        view->SetDlgItemText(kind == PayChangeCriteria::Absolute ? CPayChange::IDC_ABSOLUTE : CPayChange::IDC_AMOUNT,
                             typed);
        const QStringList before = f->payRows();
        QSignalSpy finished(view, &CPayChangeBase::runFinished);
        view->OnCmdMsg(CPayChange::IDC_REPORT_ONLY, nullptr);
        if (adams.startsWith(QLatin1String("Invalid"))) {
            QVERIFY(!view->IsRunning());
            QCOMPARE(f->messages, QStringList{adams});
        } else {
            QVERIFY2(f->messages.isEmpty(), qPrintable(f->messages.join(QLatin1Char('|'))));
            QVERIFY(finished.size() == 1 || finished.wait(TestWait::kBoundMs));
            QVERIFY(view->LastRun());
            QCOMPARE(PayChangeFixture::lines(*view->LastRun()).filter(QRegularExpression(QStringLiteral("^1 "))),
                     QStringList{adams});
        }
        QCOMPARE(f->payRows(), before);
    }

    // The grade change: Change Grade Pay moves those paid the grade's pay and stores the
    // grade's new pay; Apply gives everyone on the grade its pay. A row ending on the empty
    // date is current; a second run with the same (future) date changes nobody again.
    void gradeChange_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<double>("gradePay");
        const QString differs = QStringLiteral("Invalid - Pay is not as specified by the grade");
        QTest::newRow("absolute 25000")
            << int(PayChangeCriteria::Absolute)
            << QStringList{"5 Eyre 24000.00 25000.00", "11 Kerr " + differs, "12 Lamb 24000.00 25000.00"} << 25000.0;
        QTest::newRow("apply the grade's pay")
            << int(PayChangeCriteria::Apply)
            << QStringList{"5 Eyre 24000.00 24000.00", "11 Kerr 24500.00 24000.00", "12 Lamb 24000.00 24000.00"}
            << 24000.0;
    }
    void gradeChange()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, listed);
        QFETCH(double, gradePay);
        f->grade(QStringLiteral("G1"), 24000);
        f->employee(11, QStringLiteral("Kerr"), QString(), QStringLiteral("D1"));
        f->employee(12, QStringLiteral("Lamb"), QStringLiteral(""), QStringLiteral("D1"));
        f->pay(11, "2024-01-01", "NULL", 24500, QStringLiteral("G1"));
        f->pay(12, "2024-01-01", "1899-12-30", 24000, QStringLiteral("G1"));
        // A row that ended before today is not the grade's.
        f->pay(1, "2020-01-01", "2023-12-31", 24000, QStringLiteral("G1"));
        PayChangeCriteria c;
        c.grade = true;
        c.gradeCode = QStringLiteral("G1");
        c.kind = kind;
        c.absolute = 25000;
        c.today = QDateToStoredDate(QDate::currentDate());
        c.effective = QDateToStoredDate(QDate::currentDate().addDays(30));
        c.accessFilter = UserAccessFilter();
        CPayChangeRun update(c);
        QVERIFY2(update.Update(*f->db()), qPrintable(update.Error()));
        QCOMPARE(PayChangeFixture::lines(update), listed);
        QCOMPARE(FirstText(*f->db(), QStringLiteral("SELECT [SalaryAmount] FROM [v-salarygrade]")).toDouble(), gradePay);
        const QStringList after = f->payRows();
        QCOMPARE(after.filter(QStringLiteral("Global Pay Change")).size(), listed.size() - listed.filter(QStringLiteral("Invalid")).size());

        CPayChangeRun again(c);
        QVERIFY2(again.Update(*f->db()), qPrintable(again.Error()));
        QCOMPARE(f->payRows(), after);
        for (const PayChangeLine& line : again.Lines())
            QVERIFY(line.refusal != PayChangeLine::None);
    }

    // An employee on the grade today whose grade row is not his last, or is closed before the
    // effective date, is refused as the salary change refuses him, and none of his rows
    // changes: closing the grade row the day before the date would run it across his newer row
    // (or past its own end), and the new row would be a second open one.
    void gradeChangeOverANewerRow_data()
    {
        QTest::addColumn<QString>("gradeTo");
        QTest::addColumn<QString>("newerFrom");
        QTest::addColumn<QString>("listed");
        const QString later = QStringLiteral("11 Kerr Invalid - Later Salary History Record Already Exists");
        QTest::newRow("newer row before the date: later") << "2025-06-30" << "2025-07-01" << later;
        QTest::newRow("newer row from the date on: later") << "2025-08-31" << "2025-09-01" << later;
        QTest::newRow("grade row closed before the date: closed")
            << "2025-06-30" << QString()
            << QStringLiteral("11 Kerr Invalid - Last Salary History Record Already Closed");
        QTest::newRow("grade row open: changed") << "NULL" << QString()
                                                 << QStringLiteral("11 Kerr 24000.00 25000.00");
        QTest::newRow("grade row ending after the date: changed") << "2025-12-31" << QString()
                                                                  << QStringLiteral("11 Kerr 24000.00 25000.00");
    }
    void gradeChangeOverANewerRow()
    {
        QFETCH(QString, gradeTo);
        QFETCH(QString, newerFrom);
        QFETCH(QString, listed);
        f->grade(QStringLiteral("G1"), 24000);
        f->employee(11, QStringLiteral("Kerr"), QString(), QStringLiteral("D1"));
        f->job(11, QStringLiteral("Clerk"));
        f->pay(11, "2024-01-01", gradeTo.toLatin1().constData(), 24000, QStringLiteral("G1"));
        if (!newerFrom.isEmpty())
            f->pay(11, newerFrom.toLatin1().constData(), "NULL", 27000);
        const auto kerrsRows = [this] { return f->payRows().filter(QRegularExpression(QStringLiteral("^11 "))); };
        const QStringList before = kerrsRows();
        PayChangeCriteria c;
        c.grade = true;
        c.gradeCode = QStringLiteral("G1");
        c.kind = PayChangeCriteria::Absolute;
        c.absolute = 25000;
        c.today = QStringLiteral("2025-03-15 00:00:00");
        c.effective = QStringLiteral("2025-09-01 00:00:00");
        c.accessFilter = UserAccessFilter();
        CPayChangeRun update(c);
        QVERIFY2(update.Update(*f->db()), qPrintable(update.Error()));
        QCOMPARE(PayChangeFixture::lines(update).filter(QStringLiteral("Kerr")), QStringList{listed});
        if (listed.contains(QStringLiteral("Invalid"))) {
            QCOMPARE(kerrsRows(), before);
            return;
        }
        QCOMPARE(kerrsRows(), (QStringList{QStringLiteral("11 2024-01-01 2025-08-31 24000.00 G1 Annual"),
                                    QStringLiteral("11 2025-09-01  25000.00 G1 Annual Global Pay Change")}));
    }

    // A change that would take an employee's pay past the most a pay row holds refuses him
    // in the audit and writes nothing for him; the most itself is taken. A grade change whose
    // grade pay would pass it stores nothing at all and says why; a grade whose stored pay is
    // past it (an older database) is applied to nobody.
    void payBeyondThePayLimit_data()
    {
        QTest::addColumn<bool>("grade");
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("value");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("message");
        const QString beyond = QStringLiteral("Invalid - New pay is outside the range 0 to 9,999,999");
        const QString byGrade = QStringLiteral("Invalid - Employee salary is based on a specific grade");
        QTest::newRow("salary by percentage: the first past the most refused")
            << false << int(PayChangeCriteria::Percentage) << 70.0
            << QStringList{"1 Adams " + beyond, "2 Brown 4999999.50 8499999.15", "5 Eyre " + byGrade} << QString();
        QTest::newRow("salary by amount: the most itself taken")
            << false << int(PayChangeCriteria::Amount) << 4999999.50
            << QStringList{"1 Adams " + beyond, "2 Brown 4999999.50 9999999.00", "5 Eyre " + byGrade} << QString();
        QTest::newRow("salary by amount: a penny past the most refused")
            << false << int(PayChangeCriteria::Amount) << 5000000.0
            << QStringList{"1 Adams " + beyond, "2 Brown " + beyond, "5 Eyre " + byGrade} << QString();
        QTest::newRow("grade by amount past the most: nothing stored")
            << true << int(PayChangeCriteria::Amount) << 9980000.0 << QStringList{}
            << QStringLiteral("The new pay of the salary grade G1 would be 10,004,000.00, outside the range 0 to "
                              "9,999,999.");
        QTest::newRow("grade by amount to the most: changed")
            << true << int(PayChangeCriteria::Amount) << 9975999.0 << QStringList{"5 Eyre 24000.00 9999999.00"}
            << QString();
        QTest::newRow("applying a grade pay stored past the most: refused")
            << true << int(PayChangeCriteria::Apply) << 0.0 << QStringList{"5 Eyre " + beyond} << QString();
    }
    void payBeyondThePayLimit()
    {
        QFETCH(bool, grade);
        QFETCH(int, kind);
        QFETCH(double, value);
        QFETCH(QStringList, listed);
        QFETCH(QString, message);
        f->exec(QStringLiteral("UPDATE [e-payhist] SET [pay] = 6000000 WHERE [empid] = 1"));
        f->exec(QStringLiteral("UPDATE [e-payhist] SET [pay] = 4999999.5 WHERE [empid] = 2"));
        const bool applying = kind == PayChangeCriteria::Apply;
        f->grade(QStringLiteral("G1"), applying ? 12000000 : 24000);
        CPayChangeBase* view = nullptr;
        if (grade) {
            auto* gradeView = open<CPayChangeGrade>("CPayChangeGrade", 32908);
            QVERIFY(gradeView);
            gradeView->m_nMode = applying ? 0 : 1;
            view = gradeView;
        } else {
            view = open<CPayChange>("CPayChange", 32841);
            QVERIFY(view);
        }
        view->m_nKind = applying ? int(PayChangeCriteria::Absolute) : kind;
        view->m_dAmount = view->m_dPercentage = value;
        view->m_strEffective = QStringLiteral("2025-04-01 00:00:00");
        view->UpdateData(false);
        const QStringList before = f->payRows();
        QVERIFY(run(view, CPayChangeBase::IDC_UPDATE));

        QCOMPARE(f->messages.first(), QStringLiteral("Are you sure you wish to continue and make permanent changes?"));
        if (!message.isEmpty()) {
            QCOMPARE(f->messages.size(), 2);
            QVERIFY2(f->messages.last().contains(message), qPrintable(f->messages.last()));
            QVERIFY(!view->LastRun());
            QCOMPARE(f->payRows(), before);
            QCOMPARE(FirstText(*f->db(), QStringLiteral("SELECT [SalaryAmount] FROM [v-salarygrade]")).toDouble(),
                     24000.0);
            return;
        }
        QCOMPARE(f->messages.size(), 1);
        const CPayChangeRun* audited = view->LastRun();
        QVERIFY(audited);
        const QStringList shown =
            PayChangeFixture::lines(*audited).filter(QRegularExpression(QStringLiteral("^(1|2|5) ")));
        QCOMPARE(shown, listed);
        QStringList written;
        for (const QString& row : f->payRows())
            if (row.endsWith(QStringLiteral("Global Pay Change")))
                written << row.section(u' ', 0, 0);
        QStringList changed;
        for (const QString& line : listed)
            if (!line.contains(QStringLiteral("Invalid")))
                changed << line.section(u' ', 0, 0);
        QStringList writtenOfThese = written.filter(QRegularExpression(QStringLiteral("^(1|2|5)$")));
        QCOMPARE(writtenOfThese, changed);
        // The audit says why, in the line's own cell.
        const QString audit = PayChangeFixture::auditText(*view);
        for (const QString& line : listed)
            if (line.contains(QStringLiteral("outside the range")))
                QVERIFY2(audit.contains(QStringLiteral("|^") + line.section(u' ', 2) + QLatin1Char('|')),
                         qPrintable(audit));
    }

    // Another user changes the grade's pay while the run works out its lines: the run stops
    // in words, nothing written, his pay kept. On SQLite the run holds the write lock from
    // before its reads, so that his change waits for the run whole.
    void gradeChangedWhileTheRunWorks()
    {
        if (!TestDb::isPostgres())
            QSKIP("On SQLite the run holds the write lock before it reads: the other user's change waits for it");
        f->grade(QStringLiteral("G1"), 24000);
        const QStringList before = f->payRows();
        PayChangeCriteria c;
        c.grade = true;
        c.gradeCode = QStringLiteral("G1");
        c.kind = PayChangeCriteria::Absolute;
        c.absolute = 25000;
        c.today = QDateToStoredDate(QDate::currentDate());
        c.effective = QDateToStoredDate(QDate::currentDate().addDays(30));
        c.accessFilter = UserAccessFilter();
        std::unique_ptr<CDatabase> other = TestDb::open(f->app->GetDataSourceName());
        MessageBoxRecorder::SetAnotherUsersConnection(other.get(), true);
        const auto restore = qScopeGuard([&] {
            SetSavePauseHook({});
            MessageBoxRecorder::SetAnotherUsersConnection(other.get(), false);
        });
        SetSavePauseHook([&] {
            other->ExecuteSQL(QStringLiteral("UPDATE [v-salarygrade] SET [SalaryAmount] = 24100 WHERE [GradeCode] = 'G1'"));
        });
        CPayChangeRun update(c);
        QVERIFY(!update.Update(*f->db()));
        QCOMPARE(update.Error(), QStringLiteral("The salary grade G1 has been changed by another user."));
        QCOMPARE(FirstText(*f->db(), QStringLiteral("SELECT [SalaryAmount] FROM [v-salarygrade]")).toDouble(), 24100.0);
        QCOMPARE(f->payRows(), before);
        QVERIFY(!f->db()->InTransaction());
    }

    // A grade deleted after it was chosen stops the run: nothing changes and the window says
    // why.
    void deletedGradeRefused()
    {
        f->grade(QStringLiteral("G1"), 24000);
        auto* view = open<CPayChangeGrade>("CPayChangeGrade", 32908);
        QVERIFY(view);
        QCOMPARE(view->m_strGrade, QStringLiteral("G1"));
        QCOMPARE(view->m_dGradePay, 24000.0);
        f->exec(QStringLiteral("DELETE FROM [v-salarygrade]"));
        const QStringList before = f->payRows();
        view->m_nMode = 0;
        view->UpdateData(false);
        QVERIFY(run(view, CPayChangeGrade::IDC_UPDATE));
        QCOMPARE(f->payRows(), before);
        QVERIFY2(f->messages.last().contains(QStringLiteral("The salary grade G1 no longer exists.")),
                 qPrintable(f->messages.join('\n')));
    }
};

PERSONNEL_TEST(PayChangeTest)
#include "tst_PayChange.moc"
