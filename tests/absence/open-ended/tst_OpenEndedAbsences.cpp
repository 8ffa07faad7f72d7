#include "AbsenceTestSupport.h"
#include "BaseView.h"
#include "DeptLoc.h"
#include "HolidayCardFixture.h"
#include "LookupCombo.h"
#include "OpenAbsenceConflictsDlg.h"
#include "OpenEndedAbsenceListView.h"
#include "OpenEndedAbsenceThread.h"
#include "ReportFile.h"
#include "ReportFonts.h"
#include "ReportLines.h"
#include "ReportPageCheck.h"
#include "ReportPages.h"
#include "SystemParameters.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TestWait.h"
#include "TotalSets.h"
#include "TypedListCtrl.h"
#include "UserEvent.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <thread>
#include <QTimer>
#include <algorithm>

namespace {

// The window a check reports to: keeps the progress and the finish it is told of.
class CheckWindow : public QWidget
{
public:
    QList<QPair<qintptr, qintptr>> progress;
    int finished = 0;
    std::unique_ptr<COpenEndedAbsenceThread> check = std::make_unique<COpenEndedAbsenceThread>(this);

    bool event(QEvent* event) override
    {
        if (event->type() == CUserEvent::TypeOf(108)) {
            auto* message = static_cast<CUserEvent*>(event);
            progress.append({qintptr(message->m_wParam), message->m_lParam});
            return true;
        }
        if (event->type() == CUserEvent::TypeOf(109)) {
            ++finished;
            return true;
        }
        return QWidget::event(event);
    }
    bool positionSeen() const
    {
        return std::any_of(progress.begin(), progress.end(), [](const auto& p) { return p.first > 0; });
    }
};

QString stored(const QDate& day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

// Monday to Friday from first to last, both included: what an employee without a pattern
// of his own works.
double weekdays(const QDate& first, const QDate& last)
{
    double days = 0;
    for (QDate day = first; day <= last; day = day.addDays(1))
        days += day.dayOfWeek() <= 5 ? 1 : 0;
    return days;
}

// The open-ended absence check: the absences it brings up to today after login, the
// conflicts it finds, how it ends, and the list of its conflicts.
class OpenEndedAbsencesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<HolidayCardFixture> f;
    std::unique_ptr<CheckWindow> window;
    const QDate today = QDate::currentDate();

    void absence(long empid, const QDate& from, const QDate& to, bool openEnded, const QString& reason = QString())
    {
        f->exec(QStringLiteral("INSERT INTO [e-absence] ([empid], [datefrom], [dateto], [noofdays], [absreason], "
                               "[OpenEnded]) VALUES (%1, #%2 00:00:00#, #%3 00:00:00#, 1, %4, %5)")
                    .arg(empid)
                    .arg(stored(from), stored(to), HolidayCardFixture::quoted(reason),
                         openEnded ? QStringLiteral("TRUE") : QStringLiteral("FALSE")));
    }
    void holiday(long empid, const QDate& from, const QDate& to)
    {
        const QByteArray first = stored(from).toLatin1();
        const QByteArray last = stored(to).toLatin1();
        f->booking(empid, QStringLiteral("Plan"), QStringLiteral("2004"), first.constData(), last.constData(), 1);
    }
    void course(long id, long empid, const QDate& from, const QDate& to)
    {
        f->exec(QStringLiteral("INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [StartDate], [EndDate], "
                               "[Status]) VALUES (%1, 'FIRST AID', #%2 00:00:00#, #%3 00:00:00#, 'Scheduled')")
                    .arg(id)
                    .arg(stored(from), stored(to)));
        f->exec(QStringLiteral("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Status]) VALUES (%1, %2, "
                               "'Cancelled')")
                    .arg(id)
                    .arg(empid));
    }
    void warnings(int holidayDays, int courseDays)
    {
        f->exec(QStringLiteral("UPDATE [SystemParameters] SET [AbsenceHolidayWarning] = %1, [AbsenceCourseWarning] = %2")
                    .arg(holidayDays)
                    .arg(courseDays));
        QVERIFY(GetSystemParameters().Load());
    }
    // An absence as stored: last day, days and reason.
    QString absenceRow(long empid)
    {
        CDatabase& db = *f->db();
        OdbcStatement st(db);
        st.execDirect(db.rewrite(
            QStringLiteral("SELECT [dateto], [noofdays], [absreason] FROM [e-absence] WHERE [empid] = %1").arg(empid)));
        if (!st.fetch())
            return QString();
        const QString to = st.getText(1);
        const double days = st.getText(2).toDouble();
        return QStringLiteral("%1|%2|%3").arg(to).arg(days).arg(st.getText(3));
    }
    QString updatedOn()
    {
        return FirstText(*f->db(), QStringLiteral("SELECT [AbsencesUpdated] FROM [SystemParameters]")).left(10);
    }
    // Starts a check and waits for it to end; false when none started.
    bool runCheck()
    {
        if (!window->check->Start())
            return false;
        [&] { QTRY_VERIFY_WITH_TIMEOUT(f->app->m_eventAbsencesIdle.IsSet(), TestWait::kBoundMs); }();
        QCoreApplication::processEvents();
        return true;
    }
    // A conflict as the check notes it: the kind, the employee and the first day.
    QString entry(char kind, int empid, int inDays) const
    {
        return QStringLiteral("%1%2,%3 00:00:00").arg(QLatin1Char(kind)).arg(empid).arg(stored(today.addDays(inDays)));
    }
    COpenEndedAbsenceListView* openList()
    {
        f->app->SetPendingCaption(32983);
        f->app->GetDocTemplate(QStringLiteral("COpenEndedAbsenceListView"))->OpenDocumentFile();
        return f->activeView<COpenEndedAbsenceListView>();
    }
    static QStringList rows(COpenEndedAbsenceListView* view)
    {
        QStringList texts;
        const CTypedListCtrl* list = view->GetList();
        for (int row = 0; row < list->GetRowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < 4; ++column)
                cells << list->GetCellText(row, column);
            texts << cells.join(QLatin1Char('|'));
        }
        return texts;
    }

private slots:
    void init()
    {
        f = std::make_unique<HolidayCardFixture>();
        f->addTemplate<COpenEndedAbsenceListView>("COpenEndedAbsenceListView");
        GetOpenAbsenceCriteria() = OpenAbsenceCriteria();
        QVERIFY(GetSystemParameters().Load());
        window = std::make_unique<CheckWindow>();
        f->exec(QStringLiteral("INSERT INTO [v-dept] ([DeptCode], [DeptDesc], [InUse]) VALUES ('HR', 'Human', TRUE)"));
        f->exec(QStringLiteral("INSERT INTO [v-dept] ([DeptCode], [DeptDesc], [InUse]) VALUES ('O''Neill', 'Odd', TRUE)"));
        f->employee(1, QStringLiteral("Adams"), QStringLiteral("Plan"), QStringLiteral("HR"));
        f->employee(2, QStringLiteral("Brown"), QStringLiteral("Plan"), QStringLiteral("IT"));
        f->employee(3, QStringLiteral("Cole"), QStringLiteral("Plan"), QStringLiteral("O'Neill"));
        f->employee(4, QStringLiteral("Dean"), QStringLiteral("Plan"), QString(), false, 2);
        f->employee(5, QStringLiteral("Eyre"), QStringLiteral("Plan"), QStringLiteral("HR"));
    }
    void cleanup()
    {
        CBaseView::SetAbsenceCheckRunning({});
        window.reset();
        f.reset();
    }

    // After login each open-ended absence that has begun ends today with its working days;
    // one still to come and a closed one stay as they are; the day is noted, and a second
    // run that day does nothing at all.
    void startUpRunExtendsOnceADay()
    {
        absence(1, today.addDays(-9), today.addDays(-9), true);
        absence(2, today.addDays(7), today.addDays(7), true);
        absence(5, today.addDays(-30), today.addDays(-28), false);
        const QString closed = absenceRow(5);
        QVERIFY(runCheck());
        QCOMPARE(absenceRow(1), QStringLiteral("%1 00:00:00|%2|").arg(stored(today)).arg(weekdays(today.addDays(-9), today)));
        QCOMPARE(absenceRow(2), QStringLiteral("%1 00:00:00|1|").arg(stored(today.addDays(7))));
        QCOMPARE(absenceRow(5), closed);
        QCOMPARE(updatedOn(), stored(today));
        QCOMPARE(GetSystemParameters().m_AbsencesUpdated, stored(today));
        QCOMPARE(window->progress.first(), (QPair<qintptr, qintptr>(-1, 2)));
        QCOMPARE(window->progress.last(), (QPair<qintptr, qintptr>(-2, 0)));
        QVERIFY(window->positionSeen());
        QCOMPARE(window->finished, 1);
        QVERIFY(f->messages.isEmpty());

        // Someone changes the absence; the second run of the day leaves it alone.
        f->exec(QStringLiteral("UPDATE [e-absence] SET [noofdays] = 99 WHERE [empid] = 1"));
        window->progress.clear();
        QVERIFY(!runCheck());
        QVERIFY(f->app->m_eventAbsencesIdle.IsSet());
        QCOMPARE(absenceRow(1), QStringLiteral("%1 00:00:00|99|").arg(stored(today)));
        QVERIFY(window->progress.isEmpty());
        QCOMPARE(window->finished, 1);
    }

    // A leaver's open-ended absence, kept open when he was made a leaver, is brought up to
    // his leaving date at the latest: no day after it is counted. One that began after he
    // left stays as it is; an employee leaving later is brought up to today.
    void leaversAbsenceEndsByHisLeavingDate_data()
    {
        QTest::addColumn<int>("startIn");   // days from today
        QTest::addColumn<int>("leavesIn");
        QTest::addColumn<int>("endsIn");    // the last day the check gives it
        QTest::addColumn<bool>("changed");
        QTest::newRow("begun before he left: ends on his leaving date") << -9 << -4 << -4 << true;
        QTest::newRow("begun on his leaving date: ends that day") << -4 << -4 << -4 << true;
        QTest::newRow("begun after he left: as it was") << -2 << -4 << -2 << false;
        QTest::newRow("leaving next week: ends today") << -9 << 7 << 0 << true;
    }
    void leaversAbsenceEndsByHisLeavingDate()
    {
        QFETCH(int, startIn);
        QFETCH(int, leavesIn);
        QFETCH(int, endsIn);
        QFETCH(bool, changed);
        absence(1, today.addDays(startIn), today.addDays(startIn), true);
        f->exec(QStringLiteral("UPDATE [Employee] SET [left] = TRUE, [dateleft] = #%1# WHERE [empid] = 1")
                    .arg(stored(today.addDays(leavesIn))));
        const QString before = absenceRow(1);
        QVERIFY(runCheck());
        if (!changed) {
            QCOMPARE(absenceRow(1), before);
            return;
        }
        QCOMPARE(absenceRow(1), QStringLiteral("%1 00:00:00|%2|")
                                    .arg(stored(today.addDays(endsIn)))
                                    .arg(weekdays(today.addDays(startIn), today.addDays(endsIn))));
    }

    // The day of the last check decides whether the check after login runs; later checks
    // always run and never change an absence.
    void onceADay_data()
    {
        QTest::addColumn<QString>("lastCheck");
        QTest::addColumn<bool>("startUp");
        QTest::addColumn<bool>("runs");
        QTest::addColumn<bool>("extends");
        QTest::newRow("never checked") << QString() << true << true << true;
        QTest::newRow("checked yesterday") << stored(today.addDays(-1)) << true << true << true;
        QTest::newRow("checked today") << stored(today) << true << false << false;
        QTest::newRow("checked tomorrow") << stored(today.addDays(1)) << true << false << false;
        QTest::newRow("not a date") << QStringLiteral("soon") << true << false << false;
        QTest::newRow("command, checked today") << stored(today) << false << true << false;
    }
    void onceADay()
    {
        QFETCH(QString, lastCheck);
        QFETCH(bool, startUp);
        QFETCH(bool, runs);
        QFETCH(bool, extends);
        absence(1, today.addDays(-2), today.addDays(-2), true);
        const QString before = absenceRow(1);
        GetSystemParameters().m_AbsencesUpdated = lastCheck;
        GetOpenAbsenceCriteria().startUpRun = startUp;
        QCOMPARE(runCheck(), runs);
        QCOMPARE(absenceRow(1) != before, extends);
        QCOMPARE(updatedOn(), runs ? stored(today) : QString());
    }

    // Which holidays and courses are conflicts, by the warning days: starting from today
    // to today plus the days, or under way today; one of each kind per absence, holiday
    // first; nothing for an employee who is not away.
    void conflicts_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QStringList>("conflicts");
        QTest::newRow("five days") << 5
                                   << QStringList{entry('H', 1, 3), entry('C', 1, 5), entry('H', 2, -2), entry('C', 3, 0),
                                                  entry('H', 4, 1)};
        QTest::newRow("none") << 0 << QStringList{entry('H', 2, -2), entry('C', 3, 0)};
    }
    void conflicts()
    {
        QFETCH(int, days);
        QFETCH(QStringList, conflicts);
        warnings(days, days);
        for (long empid : {1, 2, 3, 4})
            absence(empid, today.addDays(-20), today.addDays(-20), true);
        holiday(1, today.addDays(3), today.addDays(4));
        holiday(1, today.addDays(4), today.addDays(5));
        course(1, 1, today.addDays(5), today.addDays(5));
        course(2, 1, today.addDays(6), today.addDays(6));
        holiday(2, today.addDays(-2), today.addDays(1));
        course(3, 3, today, today.addDays(1));
        course(4, 3, today.addDays(-5), today.addDays(-1));
        holiday(4, today.addDays(1), today.addDays(8));
        holiday(5, today, today); // not away
        QVERIFY(runCheck());
        if (days == 0) // a holiday starting tomorrow is no conflict without warning days
            QVERIFY(!f->app->m_openEndedAbsenceConflicts.contains(entry('H', 4, 1)));
        QCOMPARE(f->app->m_openEndedAbsenceConflicts, conflicts);
        QVERIFY(f->messages.isEmpty());
    }

    // A screen's transaction neither takes the check's writes along nor undoes them: the
    // check waits for the screen and writes in a transaction of its own. Meanwhile nothing
    // starts a second check, the program does not exit and no report is previewed.
    void screenRollbackKeepsTheCheck()
    {
        CBaseView::SetAbsenceCheckRunning([this] { return !f->app->m_eventAbsencesIdle.IsSet(); });
        absence(1, today.addDays(-3), today.addDays(-3), true, QStringLiteral("Sick"));
        absence(2, today.addDays(-3), today.addDays(-3), true, QStringLiteral("Sick"));
        COpenEndedAbsenceListView* view = openList();
        QVERIFY(view);
        GetOpenAbsenceCriteria().startUpRun = true; // as after login, the list notwithstanding
        // The screen's transaction stands for another save under way on its connection.
        CDatabase* screen = f->db();
        MessageBoxRecorder::SetAnotherUsersConnection(screen, true);
        QVERIFY(screen->BeginTrans());
        f->exec(QStringLiteral("UPDATE [e-absence] SET [absreason] = 'Screen' WHERE [empid] = 1"));
        QVERIFY(window->check->Start());
        QTRY_COMPARE_WITH_TIMEOUT(window->progress.isEmpty() ? 0 : window->progress.last().first, qintptr(-2),
                                  TestWait::kBoundMs);
        QVERIFY(!f->app->m_eventAbsencesIdle.IsSet());
        QVERIFY(!window->check->Start());
        QVERIFY(!f->app->SaveAllModified());
        view->OnFilePrintPreview();
        QCOMPARE(f->messages,
                 (QStringList{QStringLiteral("You cannot exit while the open ended absences are being updated."),
                              QStringLiteral("The Print Preview is not available while the open ended absences are "
                                             "being updated.")}));
        QVERIFY(screen->Rollback());
        MessageBoxRecorder::SetAnotherUsersConnection(screen, false);
        QTRY_VERIFY_WITH_TIMEOUT(f->app->m_eventAbsencesIdle.IsSet(), TestWait::kBoundMs);
        CBaseView::SetAbsenceCheckRunning({});
        QCoreApplication::processEvents();
        QCOMPARE(f->messages.size(), 2);
        const QString extended = QStringLiteral("%1 00:00:00|%2|Sick").arg(stored(today)).arg(weekdays(today.addDays(-3), today));
        QCOMPARE(absenceRow(1), extended);
        QCOMPARE(absenceRow(2), extended);
        QCOMPARE(updatedOn(), stored(today));
    }

    // Stopped, or its window closed with the program, while it works: the check ends at
    // once, keeps nothing it began and leaves the program free to exit. Here it waits to
    // write the first absence, which a screen has changed and not yet saved.
    void stopWhileRunning_data()
    {
        QTest::addColumn<bool>("closeWindow");
        QTest::newRow("stopped") << false;
        QTest::newRow("window closed") << true;
    }
    void stopWhileRunning()
    {
        QFETCH(bool, closeWindow);
        for (long empid : {1, 2, 3})
            absence(empid, today.addDays(-5), today.addDays(-5), true);
        // The screen's transaction stands for another save under way on its connection.
        CDatabase* screen = f->db();
        MessageBoxRecorder::SetAnotherUsersConnection(screen, true);
        QVERIFY(screen->BeginTrans());
        f->exec(QStringLiteral("UPDATE [e-absence] SET [absreason] = 'Screen' WHERE [empid] = 1"));
        QVERIFY(window->check->Start());
        QTRY_COMPARE_WITH_TIMEOUT(window->progress.isEmpty() ? 0 : window->progress.last().first, qintptr(-2),
                                  TestWait::kBoundMs);
        // The check waits for the screen's row: seen on PostgreSQL; SQLite shows no waits, and
        // the check is given a moment to reach it.
        if (TestDb::isPostgres()) {
            const std::unique_ptr<CDatabase> watch = TestDb::open(f->app->GetDataSourceName());
            QVERIFY(QTest::qWaitFor([&] { return TestWait::LockWaiters(*watch) > 0; }, TestWait::kBoundMs));
        } else {
            QTest::qWait(200);
        }
        QVERIFY(!f->app->m_eventAbsencesIdle.IsSet());
        QElapsedTimer stopping;
        stopping.start();
        if (closeWindow) {
            // The window goes while the screen still holds the row, as at the program's exit:
            // closing must ask the check to stop before the row comes free, or the check could
            // write it in the moment between the two.
            bool rolledBack = false;
            std::thread release([screen, &rolledBack, asked = window->check->StopAsked()] {
                rolledBack = TestWait::Until([&] { return asked->IsSet(); }) && screen->Rollback();
            });
            window.reset();
            release.join();
            QVERIFY(rolledBack);
        } else {
            window->check->RequestStop();
            QVERIFY(screen->Rollback());
            window->check->Stop();
        }
        // The stop did not wait for the lock: well within the lock's own time-out (five
        // seconds on SQLite, ten on PostgreSQL), whatever the machine's load.
        const qint64 lockTimeoutMs = TestDb::isPostgres() ? 10000 : 5000;
        QVERIFY2(stopping.elapsed() < lockTimeoutMs / 2, qPrintable(QString::number(stopping.elapsed())));
        QVERIFY(f->app->m_eventAbsencesIdle.IsSet());
        QCoreApplication::processEvents();
        QVERIFY(f->app->m_openEndedAbsenceConflicts.isEmpty());
        QCOMPARE(FirstText(*f->db(), QStringLiteral("SELECT COUNT(*) FROM [e-absence] WHERE [noofdays] <> 1")),
                 QStringLiteral("0"));
        QCOMPARE(updatedOn(), QString());
        QCOMPARE(GetSystemParameters().m_AbsencesUpdated, QString());
        if (window)
            QCOMPARE(window->finished, 0);
        QVERIFY(f->messages.isEmpty());
    }

    // A check that cannot reach the database says why, keeps nothing and lets the next
    // check start.
    void checkThatFails()
    {
        absence(1, today.addDays(-3), today.addDays(-3), true);
        const QString before = absenceRow(1);
        f->app->SetDataSourceName(QStringLiteral("DSN=NoSuchPersonnelSource"));
        QVERIFY(runCheck());
        QTRY_COMPARE_WITH_TIMEOUT(f->messages.size(), 1, TestWait::kBoundMs);
        QVERIFY(f->app->m_eventAbsencesIdle.IsSet());
        QCOMPARE(absenceRow(1), before);
        QCOMPARE(GetSystemParameters().m_AbsencesUpdated, QString());
        QVERIFY(f->app->m_openEndedAbsenceConflicts.isEmpty());
        QVERIFY(window->check->Start());
        QTRY_VERIFY_WITH_TIMEOUT(f->app->m_eventAbsencesIdle.IsSet(), TestWait::kBoundMs);
    }

    // The list shows the conflicts of the employees the user may see in the chosen
    // department, of the kinds ticked; the marker of the command is no row.
    void list_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("access"); // the user's one department, or empty for none
        QTest::addColumn<QString>("dept");
        QTest::addColumn<bool>("courses");
        QTest::addColumn<QStringList>("expected");
        const QString adams = QStringLiteral("1|Adams,Ann|Holiday|%1").arg(today.addDays(1).toString(QStringLiteral("dd/MM/yyyy")));
        const QString adamsCourse =
            QStringLiteral("1|Adams,Ann|Training Course|%1").arg(today.addDays(2).toString(QStringLiteral("dd/MM/yyyy")));
        const QString cole = QStringLiteral("3|Cole,Ann|Holiday|%1").arg(today.toString(QStringLiteral("dd/MM/yyyy")));
        const QString dean = QStringLiteral("4|Dean,Ann|Holiday|%1").arg(today.toString(QStringLiteral("dd/MM/yyyy")));
        QTest::newRow("everyone") << 0 << QString() << CDeptLoc::kAll << true << QStringList{adams, adamsCourse, cole, dean};
        QTest::newRow("holidays only") << 0 << QString() << CDeptLoc::kAll << false << QStringList{adams, cole, dean};
        QTest::newRow("security level") << 1 << QString() << CDeptLoc::kAll << true << QStringList{dean};
        QTest::newRow("department access") << 0 << QStringLiteral("HR") << CDeptLoc::kAll << true
                                           << QStringList{adams, adamsCourse};
        QTest::newRow("department with an apostrophe") << 0 << QString() << QStringLiteral("O'Neill") << true
                                                        << QStringList{cole};
        QTest::newRow("blank department") << 0 << QString() << CDeptLoc::kBlank << true << QStringList{dean};
    }
    void list()
    {
        QFETCH(int, level);
        QFETCH(QString, access);
        QFETCH(QString, dept);
        QFETCH(bool, courses);
        QFETCH(QStringList, expected);
        warnings(3, 3);
        for (long empid : {1, 3, 4})
            absence(empid, today.addDays(-1), today.addDays(-1), true);
        holiday(1, today.addDays(1), today.addDays(1));
        course(1, 1, today.addDays(2), today.addDays(2));
        holiday(3, today, today);
        holiday(4, today, today);
        f->logIn(QStringLiteral("JB"), level);
        f->addAccess(QStringLiteral("JB"), access.isEmpty() ? CDeptLoc::kAll : access, CDeptLoc::kAll);
        // The command: the criteria, then a check whose list opens even when empty.
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<COpenAbsenceConflictsDlg*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            auto* combo = dlg->GetDlgItem<CLookupCombo>(COpenAbsenceConflictsDlg::IDC_DEPARTMENT);
            QCOMPARE(combo->currentText(), CDeptLoc::kAll);
            combo->setCurrentIndex(combo->findText(dept));
            dlg->GetDlgItem<QCheckBox>(COpenAbsenceConflictsDlg::IDC_COURSES)->setChecked(courses);
            dlg->GetDlgItem<QPushButton>(IDOK)->click();
        });
        RunOpenAbsenceConflicts(window.get());
        QVERIFY(!GetOpenAbsenceCriteria().startUpRun);
        QCOMPARE(GetSystemParameters().m_AbsencesUpdated, stored(today.addDays(-1)));
        QCOMPARE(f->app->m_openEndedAbsenceConflicts, QStringList{QStringLiteral("?")});
        QVERIFY(window->check->Start());
        QTRY_VERIFY_WITH_TIMEOUT(f->app->m_eventAbsencesIdle.IsSet(), TestWait::kBoundMs);
        QTRY_COMPARE_WITH_TIMEOUT(window->finished, 1, TestWait::kBoundMs);
        QCOMPARE(absenceRow(1), QStringLiteral("%1 00:00:00|1|").arg(stored(today.addDays(-1))));
        COpenEndedAbsenceListView* view = openList();
        QVERIFY(view);
        QCOMPARE(rows(view), expected);
        // Its report: the titles, the criteria, the heading and the rows as listed, every page
        // reading cleanly.
        QVERIFY(view->RegenerateReportFile(false));
        VERIFY_REPORT_PAGES(view->GetReportFile().GetPath());
        const QString department = dept == QLatin1String("O'Neill") ? QStringLiteral("O'Neill - Odd") : dept;
        QStringList lines{"#T#Open Ended Absence Conflicts", "", "#E#Department: " + department,
                          "#E#Location: <<ALL>>",
                          courses ? "#E#Show Conflicts With Holidays or Courses" : "#E#Show Conflicts With Holidays", "",
                          "#C#Employee ID,Employee                                           ,Absence Conflicts With     "
                          "         ,Date           ,"};
        for (const QString& row : expected)
            lines << QStringLiteral("#L#~") + row + QLatin1Char('|');
        VERIFY_REPORT_LINES(QString::fromUtf8(ReportPages::contents(view->GetReportFile().GetPath())), lines);
        if (expected.size() >= 4) {
            // A longer list on paper for the titles, the criteria, the heading and one row above
            // the reserve of four footers, and up to two rows longer, in steps of about a unit:
            // a break falls exactly at the end of a row and one unit past it.
            CTypedListCtrl* list = view->GetList();
            for (int row = list->GetRowCount(); row < 16; ++row) {
                list->SetTextCell(row, 0, QString::number(row));
                for (int column = 1; column < 4; ++column)
                    list->SetTextCell(row, column, QStringLiteral("Cell %1").arg(column));
            }
            CReportFonts fonts;
            ReportPages::measure(fonts);
            const double first = (2 * fonts.m_nTitleHeight + 3 * fonts.m_nBodyHeight + 3 * fonts.m_nSectionHeight +
                                  fonts.m_nHeadingHeight + 4 * fonts.m_nFooterHeight) * 0.0254 + 12.7;
            int most = 0;
            VERIFY_REPORT_LENGTHS(*view, first, first + 2 * fonts.m_nBodyHeight * 0.0254, most);
            QVERIFY2(most >= 3, qPrintable(QString::number(most)));
        }
        QVERIFY(f->messages.isEmpty());
        // The conflicts go with the window.
        f->app->CloseAllDocuments(true);
        QTRY_VERIFY_WITH_TIMEOUT(f->app->m_openEndedAbsenceConflicts.isEmpty(), TestWait::kBoundMs);
    }

    // OK marks the check as due again and writes nothing else: settings another user changed
    // since this one's login stay as that user left them.
    void commandKeepsOtherUsersSettings()
    {
        f->exec(QStringLiteral("UPDATE [SystemParameters] SET [AbsenceHolidayWarning] = 17, [PayrollInUse] = FALSE"));
        QTimer::singleShot(0, [] {
            auto* dlg = qobject_cast<COpenAbsenceConflictsDlg*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            dlg->GetDlgItem<QPushButton>(IDOK)->click();
        });
        RunOpenAbsenceConflicts(window.get());
        QCOMPARE(updatedOn(), stored(today.addDays(-1)));
        QCOMPARE(GetSystemParameters().m_AbsencesUpdated, stored(today.addDays(-1)));
        QCOMPARE(FirstText(*f->db(), QStringLiteral("SELECT [AbsenceHolidayWarning] FROM [SystemParameters]")),
                 QStringLiteral("17"));
        QCOMPARE(CountRows(QStringLiteral("[SystemParameters] WHERE [PayrollInUse] = FALSE")), 1L);
    }

    // Nobody is away: the command says so and starts nothing.
    void commandWithoutAbsences()
    {
        QTimer::singleShot(0, [] {
            auto* dlg = qobject_cast<COpenAbsenceConflictsDlg*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            dlg->GetDlgItem<QPushButton>(IDOK)->click();
        });
        RunOpenAbsenceConflicts(window.get());
        QCOMPARE(f->messages, QStringList{QStringLiteral("There are no employees with open ended absences.")});
        QVERIFY(f->app->m_openEndedAbsenceConflicts.isEmpty());
    }
};

} // namespace

PERSONNEL_TEST(OpenEndedAbsencesTest)

#include "tst_OpenEndedAbsences.moc"
