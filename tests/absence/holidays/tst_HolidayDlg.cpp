#include "AbsenceTestSupport.h"
#include "ActiveEmpDoc.h"
#include "EmployeeFixture.h"
#include "FrameworkControls.h"
#include "HolSet.h"
#include "HolidayAllocationRun.h"
#include "HolidayDlg.h"
#include "HolYearCloseRun.h"
#include "MessageBoxRecorder.h"
#include "TestDatabase.h"
#include "OtherUserProcess.h"
#include "SavePause.h"
#include "SaveUnderWay.h"
#include "TestMain.h"
#include "TestWait.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QThread>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr long kHolidayEmp = 7;

// Runs command, which opens the holiday dialog modally; body types into it and presses its
// buttons. A dialog still open afterwards is cancelled.
void WithHolidayDialog(const std::function<void()>& command, const std::function<void(CHolidayDlg*)>& body)
{
    QTimer::singleShot(0, [body] {
        auto* dlg = qobject_cast<CHolidayDlg*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        body(dlg);
        if (dlg->isVisible())
            dlg->GetDlgItem<QPushButton>(IDCANCEL)->click();
    });
    command();
}

} // namespace

// The holiday dialog: its checks in their order, each keeping the dialog open with nothing
// saved, and the days counted from the dates unless typed.
class HolidayDlgTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<EmployeeFixture> fx;

    QString text(const QString& sql) { return FirstText(*fx->db(), sql); }
    // Adds a holiday of the plan's year 2001/02 through the dialog, typing the days and
    // pressing Save; after gets the dialog then. Whether it saved.
    bool addHoliday(const QString& start, const QString& end, const std::function<void(CHolidayDlg*)>& after)
    {
        CHolidayDlg::SetHandOver(QStringLiteral("Plan"), QStringLiteral("2001/02"));
        CHolSet set;
        if (!OpenSet(QStringLiteral("[e-hols]"), &set, CRecordset::dynaset, CRecordset::none))
            return false;
        bool saved = false;
        WithHolidayDialog([&] { saved = AddHoliday(&set); },
                          [&](CHolidayDlg* dlg) {
                              dlg->m_strDateEmployed = QStringLiteral("2001-03-10");
                              dlg->SetDlgItemText(CHolidayDlg::IDC_START, start);
                              dlg->SetDlgItemText(CHolidayDlg::IDC_END, end);
                              dlg->SetDlgItemText(CHolidayDlg::IDC_DAYS, QStringLiteral("1"));
                              dlg->GetDlgItem<QPushButton>(IDOK)->click();
                              if (after)
                                  after(dlg);
                          });
        return saved;
    }
    long holidays() { return text(QStringLiteral("SELECT COUNT(*) FROM [e-hols]")).toLong(); }

private slots:
    void initTestCase() { RegisterFrameworkControls(); }
    void init()
    {
        SetActiveEmpIdGetter([] { return kHolidayEmp; });
        if (const QStringList other = OtherUserProcess::Lines(); !other.isEmpty()) {
            fx = std::make_unique<EmployeeFixture>(other.at(0));
            return;
        }
        fx = std::make_unique<EmployeeFixture>();
        fx->exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [HolProfile]) VALUES (7, 'Adams', 'Plan')"));
        fx->exec(QStringLiteral("INSERT INTO [vHolYearProfiles] ([keyfield]) VALUES ('Plan')"));
        fx->exec(QStringLiteral("INSERT INTO [v-holyear] ([Profile], [YearNo], [StartDate], [EndDate]) VALUES "
                                "('Plan', '2001/02', #2001-04-01#, #2002-03-31#)"));
        fx->exec(QStringLiteral("INSERT INTO [e-holyear] ([empid], [YearNo], [Entitlement], [PrevYear], [Profile], "
                                "[Open]) VALUES (7, '2001/02', 20, 0, 'Plan', TRUE)"));
        fx->exec(QStringLiteral("INSERT INTO [e-holyear] ([empid], [YearNo], [Entitlement], [PrevYear], [Profile], "
                                "[Open], [StartDate], [EndDate]) VALUES (7, '2001', 20, 0, 'Any Date', TRUE, "
                                "#2001-01-01#, #2001-12-31#)"));
        fx->exec(QStringLiteral("INSERT INTO [e-holyear] ([empid], [YearNo], [Entitlement], [PrevYear], [Profile], "
                                "[Open], [StartDate], [EndDate]) VALUES (7, '2002', 20, 0, 'Any Date', TRUE, "
                                "#2002-01-01#, #2002-12-31#)"));
        fx->exec(QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate], [Taken]) "
                                "VALUES (7, 'Plan', '2001/02', #2001-05-08#, #2001-05-10#, 3)"));
    }
    void cleanup()
    {
        SetActiveEmpIdGetter({});
        fx.reset();
    }

    // Each row breaks the first check that refuses it; an empty message is the framework's
    // own prompt, whatever it says.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("message");
        const QString plan = QStringLiteral("Plan");
        QTest::newRow("start not a date") << plan << "31/02/2002" << "01/03/2002" << "1" << "Invalid date.";
        QTest::newRow("end missing") << plan << "01/03/2002" << "" << "1" << "Invalid date.";
        QTest::newRow("reversed, and days of three decimals")
            << plan << "10/05/2001" << "09/05/2001" << "1.125" << "Invalid date range.";
        QTest::newRow("days of three decimals") << plan << "01/06/2001" << "01/06/2001" << "1.125"
                                                << "Invalid number of days taken.";
        QTest::newRow("days 366") << plan << "01/06/2001" << "01/06/2001" << "366" << "";
        QTest::newRow("three-digit year") << plan << "01/01/999" << "02/01/999" << "1" << "Invalid date.";
        QTest::newRow("before joining, and outside the year")
            << plan << "02/03/2001" << "03/03/2001" << "1" << "Date must be after employee join date.";
        QTest::newRow("spans two years")
            << plan << "28/03/2002" << "03/04/2002" << "5"
            << "The holiday dates entered span over multiple years. Please re-enter the holiday as two seperate "
               "holiday records.";
        QTest::newRow("outside the year") << plan << "05/04/2002" << "09/04/2002" << "5"
                                          << "These dates are not valid for this holiday year.";
        QTest::newRow("personal year spanned") << "Any Date" << "28/12/2001" << "03/01/2002" << "3"
                                               << "No current holiday year defined.";
        QTest::newRow("inside another personal year") << "Any Date" << "04/02/2002" << "05/02/2002" << "2"
                                                      << "These dates are not valid for this holiday year.";
        QTest::newRow("overlaps the start of another") << plan << "10/05/2001" << "12/05/2001" << "3"
                                                       << "Holiday overlaps with an existing holiday record.";
        QTest::newRow("encloses another") << plan << "07/05/2001" << "11/05/2001" << "5" << "";
    }
    void checksInOrder()
    {
        QFETCH(QString, profile);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, days);
        QFETCH(QString, message);
        CHolidayDlg::SetHandOver(profile, profile == QLatin1String("Plan") ? QStringLiteral("2001/02")
                                                                           : QStringLiteral("2001"));
        CHolSet set;
        QVERIFY(OpenSet(QStringLiteral("[e-hols]"), &set, CRecordset::dynaset, CRecordset::none));
        bool saved = true;
        WithHolidayDialog([&] { saved = AddHoliday(&set); },
                          [&](CHolidayDlg* dlg) {
                              dlg->m_strDateEmployed = QStringLiteral("2001-03-10");
                              dlg->SetDlgItemText(CHolidayDlg::IDC_START, start);
                              dlg->SetDlgItemText(CHolidayDlg::IDC_END, end);
                              dlg->SetDlgItemText(CHolidayDlg::IDC_DAYS, days);
                              dlg->GetDlgItem<QPushButton>(IDOK)->click();
                              QVERIFY(dlg->isVisible());
                          });
        QVERIFY(!saved);
        QCOMPARE(holidays(), 1L);
        QVERIFY(!fx->messages.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(fx->messages.first(), message);
    }

    // A holiday reaching past the employee's leaving date is refused at its end, keeping the
    // dialog and what was typed; one ending on the leaving day is stored.
    void aHolidayAcrossTheLeavingDate_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::newRow("ending after leaving: refused") << "18/06/2001" << "Date must be before employee leaver date.";
        QTest::newRow("ending on the leaving day: stored") << "15/06/2001" << "";
    }
    void aHolidayAcrossTheLeavingDate()
    {
        QFETCH(QString, end);
        QFETCH(QString, message);
        fx->exec(QStringLiteral("UPDATE [Employee] SET [dateemploy] = #2001-03-10#, [left] = TRUE, [dateleft] = "
                                "#2001-06-15# WHERE [empid] = 7"));
        CHolidayDlg::SetHandOver(QStringLiteral("Plan"), QStringLiteral("2001/02"));
        CHolSet set;
        QVERIFY(OpenSet(QStringLiteral("[e-hols]"), &set, CRecordset::dynaset, CRecordset::none));
        bool saved = false;
        WithHolidayDialog([&] { saved = AddHoliday(&set); },
                          [&](CHolidayDlg* dlg) {
                              dlg->m_strDateEmployed = QStringLiteral("2001-03-10 00:00:00");
                              dlg->m_strDateLeft = QStringLiteral("2001-06-15 00:00:00");
                              dlg->SetDlgItemText(CHolidayDlg::IDC_START, QStringLiteral("13/06/2001"));
                              dlg->SetDlgItemText(CHolidayDlg::IDC_END, end);
                              dlg->SetDlgItemText(CHolidayDlg::IDC_DAYS, QStringLiteral("1"));
                              dlg->GetDlgItem<QPushButton>(IDOK)->click();
                              QCOMPARE(dlg->isVisible(), !message.isEmpty());
                              if (dlg->isVisible()) {
                                  QCOMPARE(dlg->focusWidget(), dlg->GetDlgItem(CHolidayDlg::IDC_END));
                                  QCOMPARE(dlg->GetDlgItemText(CHolidayDlg::IDC_END), end);
                              }
                          });
        QCOMPARE(saved, message.isEmpty());
        QCOMPARE(fx->messages.value(0), message);
        QCOMPARE(holidays(), message.isEmpty() ? 2L : 1L);
    }

    // A holiday saved from a dialog opened before another user deleted its employee is
    // refused with the reason, whatever holiday profile the employee had, and nothing is
    // stored.
    void aDeletedEmployeesHolidayIsRefusedWithTheReason_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("year");
        QTest::newRow("company profile") << "Plan" << "2001/02";
        QTest::newRow("personal profile") << "Any Date" << "2001";
    }
    void aDeletedEmployeesHolidayIsRefusedWithTheReason()
    {
        QFETCH(QString, profile);
        QFETCH(QString, year);
        CHolidayDlg::SetHandOver(profile, year);
        CHolSet set;
        QVERIFY(OpenSet(QStringLiteral("[e-hols]"), &set, CRecordset::dynaset, CRecordset::none));
        bool saved = true;
        bool stayed = false;
        WithHolidayDialog([&] { saved = AddHoliday(&set); },
                          [&](CHolidayDlg* dlg) {
                              // The other user's delete, as the program's delete writes it.
                              for (const char* table : {"[e-hols]", "[e-holyear]", "[Employee]"})
                                  fx->exec(QStringLiteral("DELETE FROM %1 WHERE [empid] = 7").arg(QLatin1String(table)));
                              dlg->m_strDateEmployed = QStringLiteral("2001-03-10");
                              dlg->SetDlgItemText(CHolidayDlg::IDC_START, QStringLiteral("04/06/2001"));
                              dlg->SetDlgItemText(CHolidayDlg::IDC_END, QStringLiteral("05/06/2001"));
                              dlg->SetDlgItemText(CHolidayDlg::IDC_DAYS, QStringLiteral("2"));
                              dlg->GetDlgItem<QPushButton>(IDOK)->click();
                              stayed = dlg->isVisible();
                          });
        QVERIFY(!saved);
        QVERIFY(stayed);
        QCOMPARE(holidays(), 0L);
        QCOMPARE(fx->messages.value(0), QStringLiteral("This employee has been deleted by another user."));
    }

    // Two users add a holiday of one employee at once, each through the dialog on a
    // connection of his own (the other user in a process of his own, while this user answers
    // the question about the employee's absence on the days): this user's save finds the
    // other's holiday and is refused in words, the dialog keeping what was typed, rather than
    // store two holidays on the same days.
    void twoUsersAddHolidaysAtOnce()
    {
        fx->exec(QStringLiteral("INSERT INTO [e-absence] ([empid], [datefrom], [dateto], [noofdays], [absreason], "
                                "[OpenEnded]) VALUES (7, #2001-06-04#, #2001-06-05#, 2, 'Sickness', FALSE)"));
        const QString connect = fx->app->GetDataSourceName();
        QString theirs;
        SetMessageBoxHook([&](const QString& text, unsigned) {
            fx->messages << text;
            // The other user saves while this user reads his question.
            if (fx->messages.size() == 1)
                theirs = OtherUserProcess::Run(QStringLiteral("HolidayDlgTest"), QStringLiteral("anotherUserAddsAHoliday"),
                                               {connect, QStringLiteral("06/06/2001"), QStringLiteral("07/06/2001")});
            return IDYES;
        });
        bool keptOpen = false;
        QVERIFY(!addHoliday(QStringLiteral("04/06/2001"), QStringLiteral("08/06/2001"), [&](CHolidayDlg* dlg) {
            keptOpen = dlg->isVisible();
            QCOMPARE(dlg->GetDlgItemText(CHolidayDlg::IDC_START), QStringLiteral("04/06/2001"));
            QCOMPARE(dlg->GetDlgItemText(CHolidayDlg::IDC_END), QStringLiteral("08/06/2001"));
        }));
        QVERIFY2(theirs.isEmpty(), qPrintable(theirs));
        QVERIFY(keptOpen);
        QCOMPARE(fx->messages,
                 (QStringList{QStringLiteral("There is already an absence within this date range. Do you wish to "
                                             "continue saving this record?"),
                              QStringLiteral("There is already a holiday within this date range.")}));
        QCOMPARE(holidays(), 2L);
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [e-hols] WHERE [StartDate] = #2001-06-06#")),
                 QStringLiteral("1"));
    }
    // Another user's global holiday allocation for this employee while this user's holiday
    // save on overlapping days stands, each on a connection of its own: the run waits for the
    // save, then finds its holiday and leaves him out, so he never has two holidays on a day.
    void anAllocationWhileAHolidayIsSaved()
    {
        if (!TestDb::isPostgres())
            QSKIP("On SQLite both take the write lock before they read: the second waits for the first");
        const QString connect = fx->app->GetDataSourceName();
        // A third user's uncommitted holiday on the day this user's save adds one: the save
        // waits there, after everything it read, until the gate is opened.
        const std::unique_ptr<CDatabase> gate = TestDb::open(connect);
        const std::unique_ptr<CDatabase> watch = TestDb::open(connect);
        MessageBoxRecorder::SetAnotherUsersConnection(gate.get(), true);
        QVERIFY(gate->BeginTrans());
        gate->ExecuteSQL(QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate]) "
                                        "VALUES (7, 'Plan', '2001/02', #2001-06-04#)"));
        const auto waiters = [&watch](int sessions) {
            return TestWait::Until([&] { return TestWait::LockWaiters(*watch) >= sessions; });
        };
        CHolidayAllocationRun run({QStringLiteral("2001-06-05 00:00:00"), QStringLiteral("2001-06-06 00:00:00"), 2, {}},
                                  {7}, QString(), false);
        bool ran = false;
        std::thread other([&] {
            if (!waiters(1))
                return;
            std::thread allocating([&] {
                auto db = TestDb::open(connect);
                ran = run.Run(*db);
            });
            waiters(2);
            gate->Rollback();
            allocating.join();
        });
        const bool saved = addHoliday(QStringLiteral("04/06/2001"), QStringLiteral("05/06/2001"), {});
        other.join();
        if (gate->InTransaction())
            gate->Rollback();
        MessageBoxRecorder::SetAnotherUsersConnection(gate.get(), false);
        QVERIFY2(saved, qPrintable(fx->messages.join(QLatin1Char('|'))));
        QVERIFY2(ran, qPrintable(run.Error()));
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [e-hols] WHERE [empid] = 7 AND [StartDate] <= #2001-06-06# "
                                     "AND [EndDate] >= #2001-06-04#")),
                 QStringLiteral("1"));
        QCOMPARE(run.NotUpdated().size(), size_t(1));
        QCOMPARE(run.NotUpdated().front().reason, QStringLiteral("Dates overlap with existing holidays."));
    }

    // The global holiday allocation for Brown stands at its pause before a booking, holding
    // its employees and the company years it books into, while this user saves a holiday in
    // the same year for Adams, whom the run does not book: the save holds nothing the run
    // holds, so it is stored while the run still stands (a wait for the run would end in the
    // busy refusal, the run going on only after the save).
    void aHolidayBesideAnAllocationOfOthersIsNotHeldUp()
    {
        if (!TestDb::isPostgres())
            QSKIP("On SQLite the run holds the write lock from its start: every save waits for it");
        fx->exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [HolProfile]) VALUES (8, 'Brown', 'Plan')"));
        const QString connect = fx->app->GetDataSourceName();
        std::atomic<bool> paused{false};
        std::atomic<bool> go{false};
        SetSavePauseHook([&] {
            if (QThread::currentThread() == qApp->thread())
                return;
            paused = true;
            TestWait::Until([&] { return go.load(); });
        });
        const auto unhook = qScopeGuard([] { SetSavePauseHook({}); });
        CHolidayAllocationRun run({QStringLiteral("2001-06-05 00:00:00"), QStringLiteral("2001-06-06 00:00:00"), 2, {}},
                                  {8}, QString(), false);
        bool ran = false;
        std::thread allocating([&] { ran = run.Run(*TestDb::open(connect)); });
        const bool reached = TestWait::Until([&] { return paused.load(); });
        const bool saved = reached && addHoliday(QStringLiteral("04/06/2001"), QStringLiteral("05/06/2001"), {});
        go = true;
        allocating.join();
        QVERIFY(reached);
        QVERIFY2(saved, qPrintable(fx->messages.join(QLatin1Char('|'))));
        QVERIFY2(ran, qPrintable(run.Error()));
        QCOMPARE(run.Updated().size(), size_t(1));
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [e-hols] WHERE [StartDate] >= #2001-06-04#")),
                 QStringLiteral("2"));
    }

    // Two global holiday allocations at once over the same employees: the second, started
    // while the first stands before its second booking, waits for it rather than the two
    // waiting for each other, then leaves out each employee the first booked on those days.
    void twoAllocationsOverTheSameEmployees()
    {
        for (long empid : {8L, 9L})
            fx->exec(QStringLiteral("INSERT INTO [Employee] ([empid], [Surname], [HolProfile]) VALUES (%1, 'Other', "
                                    "'Plan')")
                         .arg(empid));
        const QString connect = fx->app->GetDataSourceName();
        const std::unique_ptr<CDatabase> watch = TestDb::open(connect);
        std::atomic<int> pauses{0};
        std::atomic<bool> go{false};
        SetSavePauseHook([&] {
            if (++pauses == 2)
                TestWait::Until([&] { return go.load(); });
        });
        const auto unhook = qScopeGuard([] { SetSavePauseHook({}); });
        const HolidayAllocation days{QStringLiteral("2001-06-05 00:00:00"), QStringLiteral("2001-06-06 00:00:00"), 2, {}};
        CHolidayAllocationRun first(days, {8, 9}, QString(), false);
        CHolidayAllocationRun second(days, {7, 8, 9}, QString(), false);
        bool firstRan = false;
        bool secondRan = false;
        std::thread one([&] { firstRan = first.Run(*TestDb::open(connect)); });
        QVERIFY(TestWait::Until([&] { return pauses.load() >= 2; }));
        std::thread two([&] { secondRan = second.Run(*TestDb::open(connect)); });
        // On SQLite a wait for the write lock shows nowhere: the second run is let start as it may.
        if (TestDb::isPostgres())
            QVERIFY(TestWait::Until([&] { return TestWait::LockWaiters(*watch) >= 1; }));
        go = true;
        one.join();
        two.join();
        QVERIFY2(firstRan, qPrintable(first.Error()));
        QVERIFY2(secondRan, qPrintable(second.Error()));
        QCOMPARE(first.Updated().size(), size_t(2));
        QCOMPARE(second.Updated().size(), size_t(1));
        QCOMPARE(second.Updated().front().empid, 7L);
        QCOMPARE(second.NotUpdated().size(), size_t(2));
        for (const HolidayAllocationLine& line : second.NotUpdated())
            QCOMPARE(line.reason, QStringLiteral("Dates overlap with existing holidays."));
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [e-hols] WHERE [StartDate] = #2001-06-05#")),
                 QStringLiteral("3"));
    }

    // The other user's save of twoUsersAddHolidaysAtOnce; nothing to do in a run of its own.
    void anotherUserAddsAHoliday()
    {
        const QStringList other = OtherUserProcess::Lines();
        if (other.size() != 3)
            QSKIP("The other user of twoUsersAddHolidaysAtOnce, run by it");
        QVERIFY2(addHoliday(other.at(1), other.at(2), {}), qPrintable(fx->messages.join(QLatin1Char('|'))));
    }

    // A holiday inside the year is saved under the year handed over, negative days too.
    void savesUnderTheYearHandedOver()
    {
        CHolidayDlg::SetHandOver(QStringLiteral("Plan"), QStringLiteral("2001/02"));
        CHolSet set;
        QVERIFY(OpenSet(QStringLiteral("[e-hols]"), &set, CRecordset::dynaset, CRecordset::none));
        bool saved = false;
        WithHolidayDialog([&] { saved = AddHoliday(&set); },
                          [&](CHolidayDlg* dlg) {
                              dlg->SetDlgItemText(CHolidayDlg::IDC_START, QStringLiteral("04/06/2001"));
                              dlg->SetDlgItemText(CHolidayDlg::IDC_END, QStringLiteral("05/06/2001"));
                              dlg->SetDlgItemText(CHolidayDlg::IDC_DAYS, QStringLiteral("-1"));
                              dlg->SetDlgItemText(CHolidayDlg::IDC_NARRATIVE, QStringLiteral("Given back"));
                              dlg->GetDlgItem<QPushButton>(IDOK)->click();
                          });
        QVERIFY(saved);
        QVERIFY(fx->messages.isEmpty());
        QCOMPARE(text(QStringLiteral("SELECT [Profile] & '|' & [YearNo] & '|' & [Nar] FROM [e-hols] WHERE "
                                     "[StartDate] = #2001-06-04#")),
                 QStringLiteral("Plan|2001/02|Given back"));
        QCOMPARE(text(QStringLiteral("SELECT [Taken] FROM [e-hols] WHERE [StartDate] = #2001-06-04#")).toDouble(), -1.0);
    }

    // Typed days are kept when the last day changes; an empty or zero Days is counted from
    // the working pattern (Monday to Friday by default).
    void daysCountedUnlessTyped_data()
    {
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("shown");
        QTest::newRow("typed") << "2.5" << "2.5";
        QTest::newRow("empty") << "" << "5.00";
        QTest::newRow("zero") << "0" << "5.00";
    }
    void daysCountedUnlessTyped()
    {
        QFETCH(QString, days);
        QFETCH(QString, shown);
        CHolidayDlg::SetHandOver(QStringLiteral("Plan"), QStringLiteral("2001/02"));
        CHolSet set;
        WithHolidayDialog([&] { AddHoliday(&set); },
                          [&](CHolidayDlg* dlg) {
                              dlg->SetDlgItemText(CHolidayDlg::IDC_DAYS, days);
                              dlg->SetDlgItemText(CHolidayDlg::IDC_START, QStringLiteral("04/06/2001"));
                              dlg->SetDlgItemText(CHolidayDlg::IDC_END, QStringLiteral("10/06/2001"));
                              dlg->CountDaysTaken();
                              QCOMPARE(dlg->GetDlgItemText(CHolidayDlg::IDC_DAYS), shown);
                          });
    }

    // Another user closes the holiday year while this user's Add or Update stands (here while
    // he answers the question about the employee's absence on the day): the save finds the
    // year closed under its hold and is refused in words, the dialog keeping what was typed,
    // so the days the close carried forward stay those of the holidays stored.
    void aHolidayInAYearClosedMeanwhileIsRefused_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::newRow("Add") << true;
        QTest::newRow("Update") << false;
    }
    void aHolidayInAYearClosedMeanwhileIsRefused()
    {
        QFETCH(bool, adding);
        // Only the company year is open before it, so the close does not pass the employee over.
        fx->exec(QStringLiteral("DELETE FROM [e-holyear] WHERE [Profile] = 'Any Date'"));
        fx->exec(QStringLiteral("INSERT INTO [e-absence] ([empid], [datefrom], [dateto], [noofdays], [absreason], "
                                "[OpenEnded]) VALUES (7, #2001-05-11#, #2001-05-11#, 1, 'Sickness', FALSE)"));
        const QString connect = fx->app->GetDataSourceName();
        QString closeError = QStringLiteral("not run");
        SetMessageBoxHook([&](const QString& text, unsigned) {
            fx->messages << text;
            if (fx->messages.size() == 1) {
                HolYearCloseCriteria year;
                year.profile = QStringLiteral("Plan");
                year.year = QStringLiteral("2001/02");
                year.start = QStringLiteral("2001-04-01");
                year.end = QStringLiteral("2002-03-31");
                CHolYearCloseRun close(year);
                const std::unique_ptr<CDatabase> theirs = TestDb::open(connect);
                closeError = close.Close(*theirs) ? QString() : close.Error();
            }
            return IDYES;
        });
        CHolidayDlg::SetHandOver(QStringLiteral("Plan"), QStringLiteral("2001/02"));
        CHolSet set;
        QVERIFY(OpenSet(adding ? QStringLiteral("[e-hols]")
                               : QStringLiteral("[e-hols] where [e-hols].empid = 7 and [e-hols].StartDate = #2001-05-08#"),
                        &set, CRecordset::dynaset, CRecordset::none));
        bool saved = true;
        bool keptOpen = false;
        WithHolidayDialog([&] { saved = adding ? AddHoliday(&set) : EditHoliday(&set); },
                          [&](CHolidayDlg* dlg) {
                              dlg->m_strDateEmployed = QStringLiteral("2001-03-10");
                              if (adding) {
                                  dlg->SetDlgItemText(CHolidayDlg::IDC_START, QStringLiteral("11/05/2001"));
                                  dlg->SetDlgItemText(CHolidayDlg::IDC_DAYS, QStringLiteral("1"));
                              }
                              dlg->SetDlgItemText(CHolidayDlg::IDC_END, QStringLiteral("11/05/2001"));
                              dlg->GetDlgItem<QPushButton>(IDOK)->click();
                              keptOpen = dlg->isVisible();
                              QCOMPARE(dlg->GetDlgItemText(CHolidayDlg::IDC_END), QStringLiteral("11/05/2001"));
                          });
        QVERIFY2(closeError.isEmpty(), qPrintable(closeError));
        QCOMPARE(text(QStringLiteral("SELECT [Open] FROM [e-holyear] WHERE [empid] = 7 AND [YearNo] = '2001/02'")),
                 text(QStringLiteral("SELECT FALSE")));
        QVERIFY(!saved);
        QVERIFY(keptOpen);
        QCOMPARE(fx->messages.size(), 2);
        QCOMPARE(fx->messages.at(1), QStringLiteral("Holiday year closed."));
        QCOMPARE(holidays(), 1L);
        QCOMPARE(text(QStringLiteral("SELECT [EndDate] FROM [e-hols] WHERE [StartDate] = #2001-05-08#")).left(10),
                 QStringLiteral("2001-05-10"));
    }

    // Another user's delete of the company year is under way (the year deleted, not yet
    // committed) when this user's holiday save takes its hold: the save waits for the delete,
    // then finds the year gone and is refused, rather than store a holiday in no year.
    void aHolidayWhileItsYearIsBeingDeletedIsRefused()
    {
        if (!TestDb::isPostgres())
            QSKIP("On SQLite the other user's delete holds the write lock: the save waits for it whole");
        // Nothing of the employee's own: the delete's count of the year's holidays finds none.
        fx->exec(QStringLiteral("DELETE FROM [e-hols]"));
        SaveUnderWay other(fx->app->GetDataSourceName(),
                           QStringLiteral("DELETE FROM [v-holyear] WHERE [Profile] = 'Plan' AND [YearNo] = '2001/02'"));
        const bool saved = addHoliday(QStringLiteral("04/06/2001"), QStringLiteral("05/06/2001"), {});
        other.ended();
        QVERIFY(!saved);
        QCOMPARE(fx->messages, QStringList{QStringLiteral("No current holiday year defined.")});
        QCOMPARE(holidays(), 0L);
    }

    // Another user's delete of the company year is under way (the year deleted, not yet
    // committed) when the global holiday allocation reaches the employee: the run waits for
    // the delete, finds the year gone and leaves him out, storing nothing into it.
    void anAllocationIntoAYearBeingDeletedLeavesHimOut()
    {
        if (!TestDb::isPostgres())
            QSKIP("On SQLite the run holds the write lock before it reads: the delete waits for it whole");
        SaveUnderWay other(fx->app->GetDataSourceName(),
                           QStringLiteral("DELETE FROM [v-holyear] WHERE [Profile] = 'Plan' AND [YearNo] = '2001/02'"));
        CHolidayAllocationRun run({QStringLiteral("2001-06-05 00:00:00"), QStringLiteral("2001-06-06 00:00:00"), 2, {}},
                                  {kHolidayEmp}, QString(), false);
        const bool ran = run.Run(*TestDb::open(fx->app->GetDataSourceName()));
        other.ended();
        QVERIFY2(ran, qPrintable(run.Error()));
        QCOMPARE(run.Updated().size(), size_t(0));
        QCOMPARE(run.NotUpdated().size(), size_t(1));
        QCOMPARE(run.NotUpdated().front().reason, QStringLiteral("No holiday year defined."));
        QCOMPARE(text(QStringLiteral("SELECT COUNT(*) FROM [e-hols] WHERE [YearNo] = '2001/02' AND [StartDate] = "
                                     "#2001-06-05#")),
                 QStringLiteral("0"));
    }

    // Changing a holiday so that it overlaps another is refused by the shared clash check;
    // its first day cannot be changed.
    void updateOverlappingIsRefused()
    {
        fx->exec(QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], [EndDate], [Taken]) "
                                "VALUES (7, 'Plan', '2001/02', #2001-06-04#, #2001-06-05#, 2)"));
        CHolidayDlg::SetHandOver(QStringLiteral("Plan"), QStringLiteral("2001/02"));
        CHolSet set;
        QVERIFY(OpenSet(QStringLiteral("[e-hols] where [e-hols].empid = 7 and [e-hols].StartDate = #2001-05-08#"), &set,
                        CRecordset::dynaset, CRecordset::none));
        bool saved = true;
        WithHolidayDialog([&] { saved = EditHoliday(&set); },
                          [&](CHolidayDlg* dlg) {
                              QVERIFY(dlg->GetDlgItem<QLineEdit>(CHolidayDlg::IDC_START)->isReadOnly());
                              dlg->SetDlgItemText(CHolidayDlg::IDC_END, QStringLiteral("04/06/2001"));
                              dlg->GetDlgItem<QPushButton>(IDOK)->click();
                          });
        QVERIFY(!saved);
        QCOMPARE(fx->messages.size(), 1);
        QCOMPARE(text(QStringLiteral("SELECT [EndDate] FROM [e-hols] WHERE [StartDate] = #2001-05-08#")).left(10),
                 QStringLiteral("2001-05-10"));
    }
};

PERSONNEL_TEST(HolidayDlgTest)
#include "tst_HolidayDlg.moc"
