#include "AbsenceTestSupport.h"
#include "DeptLoc.h"
#include "EnterOnLastPage.h"
#include "EmpSelectSheet.h"
#include "HeldWriteLock.h"
#include "HolidayAllocationRun.h"
#include "MessageBoxRecorder.h"
#include "PayChangeFixture.h"
#include "PayrollImportRun.h"
#include "ReportFile.h"
#include "ReportFonts.h"
#include "ReportLines.h"
#include "ReportPages.h"
#include "ReportsToRun.h"
#include "SaveHeldEmployee.h"
#include "SaveUnderWay.h"
#include "SearchSheetEmployee.h"
#include "TestMain.h"
#include "TestWait.h"
#include "TypedListCtrl.h"
#include "UpdateWizardDocumentsView.h"
#include "UpdateWizardHolidayView.h"
#include "UpdateWizardReportsToView.h"
#include "WriteCheck.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>

#include <atomic>
#include <memory>

// The holiday allocation and reports-to wizards: each applied to employees chosen on its
// list, its audit, and a wizard left half-way changing nothing.
class UpdateWizardsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<PayChangeFixture> f;

    inline static const QString kUpdatedColumns =
        QStringLiteral("#C#Employee ID,Surname                       ,Forename                    ,Holiday "
                       "Profile           ,Holiday Year   ,Days Taken,Entitlement,Remaining,");
    inline static const QString kNotUpdatedColumns =
        QStringLiteral("#C#Employee ID,Surname                            ,Forename                              "
                       ",Reason                                                              ,");
    inline static const QString kReportsToColumns =
        QStringLiteral("#C#Employee ID,Surname                            ,Forename                              "
                       ",Department                              ,Location                                ,");

    template <class View> View* open(const char* viewClass, int caption)
    {
        f->addTemplate<View>(viewClass);
        f->app->SetPendingCaption(caption);
        f->app->GetDocTemplate(QString::fromLatin1(viewClass))->OpenDocumentFile();
        return f->activeView<View>();
    }
    // Chooses the employees on the list page and goes on to the wizard's own page.
    static void choose(CEmpSelectSheet* sheet, const QList<qint32>& empids)
    {
        sheet->m_empIds = empids;
        QVERIFY(sheet->SetActivePage(&sheet->m_empListPage));
        sheet->RouteCommand(ID_WIZNEXT);
        QCOMPARE(sheet->GetActiveIndex(), sheet->GetPageCount() - 1);
        QCOMPARE(sheet->m_empIds, empids);
    }
    // The wizard's search page, searched with no criteria: its list of results.
    static CTypedListCtrl* searchEveryone(CEmpSelectSheet* sheet)
    {
        CSearchEmployee& search = sheet->m_searchPage;
        if (!sheet->SetActivePage(&search))
            return nullptr;
        search.RouteCommand(CSearchEmployee::IDC_SEARCH);
        return search.GetResults();
    }
    // Adams, Brown, Cole and Dean, and the reports-to wizard with Adams and Brown chosen and
    // Dean as their new manager; null when the wizard does not get there.
    static inline std::unique_ptr<CDatabase> s_other;
    static inline QString s_otherChange;
    static inline std::atomic<bool> s_otherSaved{false};
    static inline int s_looks = 0;

    CUpdateWizardReportsToView* deanForAdamsAndBrown()
    {
        const char* names[] = {"Adams", "Brown", "Cole", "Dean"};
        for (long id = 1; id <= 4; ++id)
            f->employee(id, QString::fromLatin1(names[id - 1]), QString(), QStringLiteral("D1"));
        auto* view = open<CUpdateWizardReportsToView>("CUpdateWizardReportsToView", 32984);
        if (!view)
            return nullptr;
        choose(view->GetSheet(), {1, 2});
        return view->GetSheet()->m_empIds == QList<qint32>{1, 2} && view->m_reportsToPage.SetManager(4) ? view
                                                                                                           : nullptr;
    }
    static bool waitFor(CUpdateWizardRunPage* page, const std::function<void()>& start)
    {
        QSignalSpy finished(page, &CUpdateWizardRunPage::runFinished);
        start();
        return finished.size() == 1 || finished.wait(TestWait::kBoundMs);
    }
    QStringList holidays()
    {
        QStringList rows;
        OdbcStatement st(*f->db());
        st.execDirect(f->db()->rewrite(QStringLiteral(
            "SELECT [empid], [YearNo], [StartDate], [Taken] FROM [e-hols] ORDER BY [empid], [StartDate]")));
        while (st.fetch())
            rows << QStringLiteral("%1 %2 %3 %4").arg(st.getText(1), st.getText(2), st.getText(3).left(10)).arg(st.getText(4).toDouble());
        return rows;
    }

    // A company profile with its 2025 and 2026 years: Adams has his 2025 year with two days
    // brought forward, Brown none yet, Cole has left, Dean has only 2026, Eyre's 2025 is
    // closed, Ford is away that week already, Gray starts after it.
    void holidayCompany()
    {
        const QString plan = QStringLiteral("Plan");
        f->companyYear(plan, QStringLiteral("2025"), "2025-01-01", "2025-12-31");
        f->companyYear(plan, QStringLiteral("2026"), "2026-01-01", "2026-12-31");
        const char* names[] = {"Adams", "Brown", "Cole", "Dean", "Eyre", "Ford", "Gray"};
        for (long id = 1; id <= 7; ++id)
            f->employee(id, QString::fromLatin1(names[id - 1]), plan, QStringLiteral("D1"), id == 3);
        f->exec(QStringLiteral("UPDATE [Employee] SET [holdays] = 20, [dateemploy] = #2020-01-01#"));
        f->exec(QStringLiteral("UPDATE [Employee] SET [dateemploy] = #2025-07-01# WHERE [empid] = 7"));
        f->employeeYear(1, plan, QStringLiteral("2025"), 20, 2);
        f->employeeYear(4, plan, QStringLiteral("2026"), 20, 0);
        f->employeeYear(5, plan, QStringLiteral("2025"), 20, 0);
        f->exec(QStringLiteral("UPDATE [e-holyear] SET [Open] = FALSE WHERE [empid] = 5"));
        f->employeeYear(6, plan, QStringLiteral("2025"), 20, 0);
        f->booking(6, plan, QStringLiteral("2025"), "2025-06-04", "2025-06-04", 1);
    }
    // The holiday company and 60 more on its plan, 101 to 160, with no 2025 year yet: the
    // list 1 to 7 then 101 to 160 is booked in a first batch of 25 (up to 118) and a second
    // of 25 to 50, which reaches 130.
    QList<qint32> sixtyMoreOnThePlan()
    {
        holidayCompany();
        QList<qint32> empids{1, 2, 3, 4, 5, 6, 7};
        for (long id = 101; id <= 160; ++id) {
            f->employee(id, QStringLiteral("Many%1").arg(id), QStringLiteral("Plan"), QStringLiteral("D1"));
            empids << qint32(id);
        }
        f->exec(QStringLiteral("UPDATE [Employee] SET [holdays] = 20, [dateemploy] = #2020-01-01# WHERE [empid] > 100"));
        return empids;
    }
    // Bookings of the week 2 June 2025 in [e-hols], and the employees they are of.
    QString bookedThatWeek()
    {
        const QString week = QStringLiteral(" FROM [e-hols] WHERE [StartDate] = #2025-06-02 00:00:00#");
        return FirstText(*f->db(), QStringLiteral("SELECT COUNT(*)") + week) + QLatin1Char(' ') +
               FirstText(*f->db(), QStringLiteral("SELECT COUNT(DISTINCT [empid])") + week);
    }
    // Runs the update on the program's connection while, as its first batch of 25 commits,
    // another user on his own connection (a short lock wait) saves employee 101, whom it has
    // reached, and 150 (change), whom it has not, each under his hold; both go through, and
    // the update goes on to all of its employees.
    template <class Run> void savesBetweenTheBatches(Run& run, const QString& change, int employees)
    {
        const std::unique_ptr<CDatabase> other = TestDb::open(HeldWriteLock::ShortLockWait(f->app->GetDataSourceName()));
        MessageBoxRecorder::SetAnotherUsersConnection(other.get(), true);
        const auto restore = qScopeGuard([&] { MessageBoxRecorder::SetAnotherUsersConnection(other.get(), false); });
        QStringList saved;
        QList<int> told;
        QVERIFY(run.Run(*f->db(), [&](int done, int) {
            if (told.isEmpty())
                for (const auto& [empid, sql] :
                     {std::pair<long, QString>{101, QStringLiteral("UPDATE [Employee] SET [Firstname] = 'Bea' WHERE "
                                                                   "[empid] = 101")},
                      {150, change}})
                    if (SaveHeldEmployee(*other, empid, sql))
                        saved << QString::number(empid);
            told << done;
        }));
        QCOMPARE(saved, (QStringList{"101", "150"}));
        QCOMPARE(told.first(), 25);
        QCOMPARE(told.last(), employees);
        QCOMPARE(FirstText(*f->db(), QStringLiteral("SELECT [Firstname] FROM [Employee] WHERE [empid] = 101")),
                 QStringLiteral("Bea"));
    }
    static void holidayWeek(CUpdateWizardHolidayPage& page)
    {
        page.SetDlgItemText(CUpdateWizardHolidayPage::IDC_START, QStringLiteral("02/06/2025"));
        page.SetDlgItemText(CUpdateWizardHolidayPage::IDC_END, QStringLiteral("06/06/2025"));
        page.SetDlgItemText(CUpdateWizardHolidayPage::IDC_DAYS, QString());
        page.CalcDaysTaken();
    }

    // Another user deletes the employee through the payroll import's delete line, on its own
    // connection as its window opens it.
    void deleteByPayrollImport(long empid)
    {
        f->exec(QStringLiteral("UPDATE [Employee] SET [PayrollID] = 'M%1', [IncludeInPayroll] = TRUE WHERE [empid] = %1")
                    .arg(empid));
        CDatabase importing;
        importing.SetOwnSavepoints(true);
        importing.OpenEx(f->app->GetDataSourceName());
        QStringList deleteLine(65);
        deleteLine[0] = QStringLiteral("D");
        deleteLine[1] = QStringLiteral("M%1").arg(empid);
        CPayrollImportRun run{QString()};
        QVERIFY2(run.ImportData(importing, deleteLine.join(u',').toUtf8()), qPrintable(run.Error()));
        QCOMPARE(run.Deleted(), 1);
    }

private slots:
    void init() { f = std::make_unique<PayChangeFixture>(); }
    void cleanup() { f.reset(); }

    // A preview books nothing; Finish books the week for those it can and lists the others
    // with the reason; the page then only closes.
    void allocateHolidays()
    {
        holidayCompany();
        auto* view = open<CUpdateWizardHolidayView>("CUpdateWizardHolidayView", 32993);
        QVERIFY(view);
        CEmpSelectSheet* sheet = view->GetSheet();
        choose(sheet, {1, 2, 3, 4, 5, 6, 7});
        CUpdateWizardHolidayPage& page = view->m_holidayPage;
        holidayWeek(page);
        QCOMPARE(page.GetDlgItem<QLineEdit>(CUpdateWizardHolidayPage::IDC_DAYS)->text(), QStringLiteral("5.00"));
        const QStringList before = holidays();

        QVERIFY(waitFor(&page, [&] { QVERIFY(page.RunUpdate(true)); }));
        QCOMPARE(holidays(), before);
        QString report = PayChangeFixture::auditText(*view);
        QVERIFY2(report.contains(QStringLiteral("#T#Global Holiday Allocation Audit Report (No Changes Made)\n")),
                 qPrintable(report));

        QVERIFY(waitFor(&page, [&] { sheet->RouteCommand(ID_WIZFINISH); }));
        QCOMPARE(holidays(), (QStringList{"1 2025 2025-06-02 5", "2 2025 2025-06-02 5", "6 2025 2025-06-04 1"}));
        QCOMPARE(FirstText(*f->db(), QStringLiteral("SELECT [Entitlement] FROM [e-holyear] WHERE [empid] = 2")).toDouble(),
                 20.0);
        report = PayChangeFixture::auditText(*view);
        const QStringList expected{
            "#L#~1|Adams|Ann|Plan|2025|~5.00|~22.00|~17.00|",
            "#L#~2|Brown|Ann|Plan|2025|~5.00|~20.00|~15.00|",
            "#L#~3|Cole|Ann|Employee is marked as a leaver.|",
            "#L#~4|Dean|Ann|No holiday year defined.|",
            "#L#~5|Eyre|Ann|Holiday year closed.|",
            "#L#~6|Ford|Ann|Dates overlap with existing holidays.|",
            "#L#~7|Gray|Ann|Holiday before employee start date.|",
            "#Z#Employees Updated:|2|||",
            "#Z#Employees Not Updated:|5|||",
        };
        for (const QString& line : expected)
            QVERIFY2(report.contains(line + QLatin1Char('\n')), qPrintable(line + QStringLiteral("\n\n") + report));
        VERIFY_REPORT_LINES(report, {"#T#Test Organisation Ltd", "#T#Global Holiday Allocation Audit Report",
                                     "#T#Report Date: " + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                                     "", "#E#Holiday Start Date: 02/06/2025", "#E#Holiday End Date: 06/06/2025",
                                     "#E#Days Taken: Each employee's working days", "", "#E#Updated Employees", "", kUpdatedColumns,
                                     "#L#~1|Adams|Ann|Plan|2025|~5.00|~22.00|~17.00|", "...", "#E#Employees Not Updated", "",
                                     kNotUpdatedColumns, "#L#~3|Cole|Ann|Employee is marked as a leaver.|", "...", "",
                                     "#Z#Employees Updated:|2|||", "#Z#Employees Not Updated:|5|||",
                                     "#Z#Total Employees:|7|||"});
        // The second section follows the last updated employee with no empty line between.
        QVERIFY2(report.contains(QStringLiteral("|~15.00|\n#E#Employees Not Updated\n\n#C#")), qPrintable(report));
        QVERIFY(!page.GetDlgItem<QWidget>(CUpdateWizardHolidayPage::IDC_PREVIEW)->isEnabled());
        QVERIFY(!page.RunUpdate(false));
        QCOMPARE(holidays().size(), 3);
        QVERIFY2(f->messages.isEmpty(), qPrintable(f->messages.join('\n')));
    }

    // Days counted by the wizard books each employee his own working days over the dates,
    // by his working pattern (a part-timer who works three and a half days of the week is
    // charged three and a half); a Days typed by the user is one figure for all. The audit
    // shows each one's days and reads his year's entitlement, in the preview as in the update.
    void eachEmployeeIsBookedHisOwnWorkingDays_data()
    {
        QTest::addColumn<QString>("typed"); // empty: as the wizard counted
        QTest::addColumn<QString>("daysLine");
        QTest::addColumn<QStringList>("booked");
        QTest::addColumn<QStringList>("audit");
        QTest::newRow("counted by the wizard")
            << QString() << QStringLiteral("#E#Days Taken: Each employee's working days")
            << QStringList{"1 2025 2025-06-02 5", "2 2025 2025-06-02 3.5"}
            << QStringList{"#L#~1|Adams|Ann|Plan|2025|~5.00|~18.00|~13.00|",
                           "#L#~2|Brown|Ann|Plan|2025|~3.50|~19.00|~15.50|"};
        QTest::newRow("typed by the user") << QStringLiteral("4") << QStringLiteral("#E#Days Taken: 4.00")
                                           << QStringList{"1 2025 2025-06-02 4", "2 2025 2025-06-02 4"}
                                           << QStringList{"#L#~1|Adams|Ann|Plan|2025|~4.00|~18.00|~14.00|",
                                                          "#L#~2|Brown|Ann|Plan|2025|~4.00|~19.00|~15.00|"};
    }
    void eachEmployeeIsBookedHisOwnWorkingDays()
    {
        QFETCH(QString, typed);
        QFETCH(QString, daysLine);
        QFETCH(QStringList, booked);
        QFETCH(QStringList, audit);
        const QString plan = QStringLiteral("Plan");
        f->companyYear(plan, QStringLiteral("2025"), "2025-01-01", "2025-12-31");
        f->employee(1, QStringLiteral("Adams"), plan, QStringLiteral("D1"));
        f->employee(2, QStringLiteral("Brown"), plan, QStringLiteral("D1"));
        // The year's entitlement is not the employee's holiday days: the year is what he has.
        f->exec(QStringLiteral("UPDATE [Employee] SET [holdays] = 25, [dateemploy] = #2020-01-01#"));
        f->exec(QStringLiteral("UPDATE [Employee] SET [WDSunday] = 'No', [WDMonday] = 'Yes', [WDTuesday] = 'Yes', "
                               "[WDWednesday] = 'Yes', [WDThursday] = '1/2 Day', [WDFriday] = 'No', [WDSaturday] = 'No' "
                               "WHERE [empid] = 2"));
        f->employeeYear(1, plan, QStringLiteral("2025"), 18, 0);
        f->employeeYear(2, plan, QStringLiteral("2025"), 19, 0);
        auto* view = open<CUpdateWizardHolidayView>("CUpdateWizardHolidayView", 32993);
        QVERIFY(view);
        CEmpSelectSheet* sheet = view->GetSheet();
        choose(sheet, {1, 2});
        CUpdateWizardHolidayPage& page = view->m_holidayPage;
        holidayWeek(page);
        if (!typed.isEmpty()) {
            auto* days = page.GetDlgItem<QLineEdit>(CUpdateWizardHolidayPage::IDC_DAYS);
            days->selectAll();
            QTest::keyClicks(days, typed);
        }
        QVERIFY(waitFor(&page, [&] { QVERIFY(page.RunUpdate(true)); }));
        QCOMPARE(holidays(), QStringList{});
        QString report = PayChangeFixture::auditText(*view);
        for (const QString& line : audit + QStringList{daysLine})
            QVERIFY2(report.contains(line + QLatin1Char('\n')), qPrintable(line + QStringLiteral("\n\n") + report));
        QVERIFY(waitFor(&page, [&] { sheet->RouteCommand(ID_WIZFINISH); }));
        QCOMPARE(holidays(), booked);
        report = PayChangeFixture::auditText(*view);
        for (const QString& line : audit + QStringList{daysLine})
            QVERIFY2(report.contains(line + QLatin1Char('\n')), qPrintable(line + QStringLiteral("\n\n") + report));
        QVERIFY2(f->messages.isEmpty(), qPrintable(f->messages.join('\n')));
    }

    // Leaving a date unchanged after Days was cleared counts Days again.
    void leavingADateCountsClearedDaysAgain()
    {
        auto* view = open<CUpdateWizardHolidayView>("CUpdateWizardHolidayView", 32993);
        QVERIFY(view);
        f->employee(1, QStringLiteral("Adams"), QStringLiteral("Plan"), QStringLiteral("D1"));
        choose(view->GetSheet(), {1});
        CUpdateWizardHolidayPage& page = view->m_holidayPage;
        holidayWeek(page);
        auto* days = page.GetDlgItem<QLineEdit>(CUpdateWizardHolidayPage::IDC_DAYS);
        QCOMPARE(days->text(), QStringLiteral("5.00"));
        days->selectAll();
        QTest::keyClick(days, Qt::Key_Delete);
        QCOMPARE(days->text(), QString());
        auto* start = page.GetDlgItem<QLineEdit>(CUpdateWizardHolidayPage::IDC_START);
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(start, &in);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(start, &out);
        QCOMPARE(start->text(), QStringLiteral("02/06/2025"));
        QCOMPARE(days->text(), QStringLiteral("5.00"));
    }

    // Days the wizard counted follow the dates until the user types his own figure.
    void countedDaysFollowTheDates()
    {
        auto* view = open<CUpdateWizardHolidayView>("CUpdateWizardHolidayView", 32993);
        QVERIFY(view);
        f->employee(1, QStringLiteral("Adams"), QStringLiteral("Plan"), QStringLiteral("D1"));
        choose(view->GetSheet(), {1});
        CUpdateWizardHolidayPage& page = view->m_holidayPage;
        holidayWeek(page);
        auto* days = page.GetDlgItem<QLineEdit>(CUpdateWizardHolidayPage::IDC_DAYS);
        QCOMPARE(days->text(), QStringLiteral("5.00"));
        const auto newDates = [&](const QString& first, const QString& last) {
            for (auto [id, date] : {std::pair{int(CUpdateWizardHolidayPage::IDC_START), first},
                                    std::pair{int(CUpdateWizardHolidayPage::IDC_END), last}}) {
                auto* edit = page.GetDlgItem<QLineEdit>(id);
                edit->setText(date);
                QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
                QCoreApplication::sendEvent(edit, &out);
            }
        };
        newDates(QStringLiteral("02/06/2025"), QStringLiteral("13/06/2025"));
        QCOMPARE(days->text(), QStringLiteral("10.00"));
        newDates(QStringLiteral("13/06/2025"), QStringLiteral("13/06/2025"));
        QCOMPARE(days->text(), QStringLiteral("1.00"));
    }
    // Counted days are each employee's own: a part-timer who works none of them gets no row
    // of no days, and is listed with the reason.
    void aPartTimerWithNoWorkingDayIsNotBooked()
    {
        holidayCompany();
        f->exec(QStringLiteral("UPDATE [Employee] SET [WDSunday] = 'No', [WDMonday] = 'Yes', [WDTuesday] = 'Yes', "
                               "[WDWednesday] = 'Yes', [WDThursday] = 'Yes', [WDFriday] = 'No', [WDSaturday] = 'No' "
                               "WHERE [empid] = 2"));
        auto* view = open<CUpdateWizardHolidayView>("CUpdateWizardHolidayView", 32993);
        QVERIFY(view);
        CEmpSelectSheet* sheet = view->GetSheet();
        choose(sheet, {1, 2});
        CUpdateWizardHolidayPage& page = view->m_holidayPage;
        page.SetDlgItemText(CUpdateWizardHolidayPage::IDC_START, QStringLiteral("13/06/2025"));
        page.SetDlgItemText(CUpdateWizardHolidayPage::IDC_END, QStringLiteral("13/06/2025"));
        page.SetDlgItemText(CUpdateWizardHolidayPage::IDC_DAYS, QString());
        page.CalcDaysTaken();
        QCOMPARE(page.GetDlgItem<QLineEdit>(CUpdateWizardHolidayPage::IDC_DAYS)->text(), QStringLiteral("1.00"));
        QVERIFY(waitFor(&page, [&] { sheet->RouteCommand(ID_WIZFINISH); }));
        QCOMPARE(holidays(), (QStringList{"1 2025 2025-06-13 1", "6 2025 2025-06-04 1"}));
        QCOMPARE(FirstText(*f->db(), QStringLiteral("SELECT COUNT(*) FROM [e-holyear] WHERE [empid] = 2")).toInt(), 0);
        const QString report = PayChangeFixture::auditText(*view);
        QVERIFY2(report.contains(QStringLiteral("#L#~2|Brown|Ann|No working days between the dates.|\n")),
                 qPrintable(report));
    }
    // A figure the user typed stays his when the dates change.
    void typedDaysStayThroughNewDates()
    {
        auto* view = open<CUpdateWizardHolidayView>("CUpdateWizardHolidayView", 32993);
        QVERIFY(view);
        f->employee(1, QStringLiteral("Adams"), QStringLiteral("Plan"), QStringLiteral("D1"));
        choose(view->GetSheet(), {1});
        CUpdateWizardHolidayPage& page = view->m_holidayPage;
        holidayWeek(page);
        auto* days = page.GetDlgItem<QLineEdit>(CUpdateWizardHolidayPage::IDC_DAYS);
        days->selectAll();
        QTest::keyClicks(days, QStringLiteral("3"));
        auto* end = page.GetDlgItem<QLineEdit>(CUpdateWizardHolidayPage::IDC_END);
        end->setText(QStringLiteral("13/06/2025"));
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(end, &out);
        QCOMPARE(days->text(), QStringLiteral("3"));
    }

    // The database refusing one booking books nobody, and says so.
    void refusedBookingBooksNobody()
    {
        holidayCompany();
        f->refuseRowsOf(QStringLiteral("e-hols"), 2);
        auto* view = open<CUpdateWizardHolidayView>("CUpdateWizardHolidayView", 32993);
        choose(view->GetSheet(), {1, 2});
        CUpdateWizardHolidayPage& page = view->m_holidayPage;
        holidayWeek(page);
        const QStringList before = holidays();
        QVERIFY(waitFor(&page, [&] { QVERIFY(page.RunUpdate(false)); }));
        QCOMPARE(holidays(), before);
        QCOMPARE(FirstText(*f->db(), QStringLiteral("SELECT COUNT(*) FROM [e-holyear] WHERE [empid] = 2")).toInt(), 0);
        QCOMPARE(f->messages.size(), 1);
        QVERIFY2(f->messages.first().startsWith(QStringLiteral("No holiday was booked; nothing has been changed.")),
                 qPrintable(f->messages.first()));
        QVERIFY(page.GetDlgItem<QWidget>(CUpdateWizardHolidayPage::IDC_PREVIEW)->isEnabled());
    }

    // The database refusing a booking in the second batch stops the allocation there: the
    // first batch stays booked, the stop says so and shows the audit of those it reached, and
    // the page stays open. Finish again books the rest, each employee once, and lists those
    // booked already as overlapping.
    void stoppedInTheSecondBatchIsCompletedBySecondRun()
    {
        const QList<qint32> empids = sixtyMoreOnThePlan();
        f->refuseRowsOf(QStringLiteral("e-hols"), 130);
        auto* view = open<CUpdateWizardHolidayView>("CUpdateWizardHolidayView", 32993);
        QVERIFY(view);
        CEmpSelectSheet* sheet = view->GetSheet();
        choose(sheet, empids);
        CUpdateWizardHolidayPage& page = view->m_holidayPage;
        holidayWeek(page);
        QVERIFY(waitFor(&page, [&] { sheet->RouteCommand(ID_WIZFINISH); }));
        QCOMPARE(f->messages.size(), 1);
        QVERIFY2(f->messages.first().startsWith(QStringLiteral(
                     "The holiday allocation stopped before it reached every employee. The audit lists the employees "
                     "it reached; those listed as updated were booked. Finish again with the same holiday to book the "
                     "rest")),
                 qPrintable(f->messages.first()));
        QVERIFY2(f->messages.first().contains(QStringLiteral("refused")), qPrintable(f->messages.first()));
        QVERIFY(!page.IsUpdated());
        QString report = PayChangeFixture::auditText(*view);
        QVERIFY2(report.contains(QStringLiteral("#L#~118|Many118|Ann|Plan|2025|~5.00|~20.00|~15.00|\n")),
                 qPrintable(report));
        QVERIFY2(!report.contains(QStringLiteral("#L#~119|")), qPrintable(report));
        // Adams, Brown and 101 to 118: booked, and each given his 2025 year once.
        QCOMPARE(bookedThatWeek(), QStringLiteral("20 20"));
        QCOMPARE(FirstText(*f->db(), QStringLiteral("SELECT COUNT(*) FROM [e-hols] WHERE [empid] > 118")).toInt(), 0);
        QCOMPARE(FirstText(*f->db(), QStringLiteral("SELECT COUNT(*) FROM [e-holyear] WHERE [empid] > 100")).toInt(), 18);

        f->allowRowsOf(QStringLiteral("e-hols"));
        f->messages.clear();
        QVERIFY(waitFor(&page, [&] { sheet->RouteCommand(ID_WIZFINISH); }));
        QVERIFY2(f->messages.isEmpty(), qPrintable(f->messages.join('\n')));
        QVERIFY(page.IsUpdated());
        QCOMPARE(bookedThatWeek(), QStringLiteral("62 62"));
        QCOMPARE(FirstText(*f->db(), QStringLiteral("SELECT COUNT(*) FROM [e-holyear] WHERE [empid] > 100 AND "
                                                    "[YearNo] = '2025' AND [Entitlement] = 20 AND [Open] = TRUE"))
                     .toInt(),
                 60);
        QCOMPARE(FirstText(*f->db(), QStringLiteral("SELECT COUNT(*) FROM [e-holyear] WHERE [empid] > 100")).toInt(), 60);
        report = PayChangeFixture::auditText(*view);
        for (const QString& line : {QStringLiteral("#L#~118|Many118|Ann|Dates overlap with existing holidays.|"),
                                    QStringLiteral("#L#~119|Many119|Ann|Plan|2025|~5.00|~20.00|~15.00|"),
                                    QStringLiteral("#Z#Employees Updated:|42|||")})
            QVERIFY2(report.contains(line + QLatin1Char('\n')), qPrintable(line + QStringLiteral("\n\n") + report));
    }

    // Between the allocation's batches another user saves an employee it has booked and
    // books a holiday that week for one it has yet to reach, each under his hold, without
    // waiting: the allocation holds no one between batches. It then finds that holiday, as it
    // reads each batch again under its own hold, and does not book him over it.
    void anotherUserSavesBetweenTheBatches()
    {
        const QList<qint32> empids = sixtyMoreOnThePlan();
        HolidayAllocation week{QStringLiteral("2025-06-02 00:00:00"), QStringLiteral("2025-06-06 00:00:00"), 5, {}};
        CHolidayAllocationRun run(week, empids, QString(), false);
        savesBetweenTheBatches(run, QStringLiteral("INSERT INTO [e-hols] ([empid], [Profile], [YearNo], [StartDate], "
                                                   "[EndDate], [Taken]) VALUES (150, 'Plan', '2025', #2025-06-03 "
                                                   "00:00:00#, #2025-06-03 00:00:00#, 1)"),
                               67);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(FirstText(*f->db(), QStringLiteral("SELECT COUNT(*) FROM [e-hols] WHERE [empid] = 150")).toInt(), 1);
        QCOMPARE(bookedThatWeek(), QStringLiteral("61 61"));
        bool overlapping = false;
        for (const HolidayAllocationLine& line : run.NotUpdated())
            overlapping = overlapping || (line.empid == 150 && line.reason == "Dates overlap with existing holidays.");
        QVERIFY(overlapping);
    }

    // A manager another user deletes after he was chosen (here by the payroll import's delete
    // line, on its own connection as its window opens it) is said to have been deleted, when
    // the update starts and when he is chosen again, and nobody's manager changes.
    void aManagerDeletedSinceChosenIsSaidToBe()
    {
        auto* view = deanForAdamsAndBrown();
        QVERIFY(view);
        CEmpSelectSheet* sheet = view->GetSheet();
        CUpdateWizardReportsToPage& page = view->m_reportsToPage;
        deleteByPayrollImport(4);
        if (QTest::currentTestFailed())
            return;

        f->messages.clear();
        sheet->RouteCommand(ID_WIZFINISH);
        QVERIFY(!page.IsRunning());
        QVERIFY(!page.SetManager(4));
        QCOMPARE(f->messages, QStringList(2, QStringLiteral("The new manager has been deleted by another user.")));
        QCOMPARE(FirstText(*f->db(), QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [ReportsTo] = 4")).toInt(), 0);
    }

    // A manager another user makes a leaver while the update starts (his save under way as
    // the update holds the manager, after the page found him still working) is said to be a
    // leaver, and nobody's manager changes.
    void aManagerMadeALeaverAsTheUpdateHoldsIsSaidToBe()
    {
        if (!TestDb::isPostgres())
            QSKIP("Another user's save under way is let go once the update waits for his lock, which only "
                  "PostgreSQL shows");
        auto* view = deanForAdamsAndBrown();
        QVERIFY(view);
        CEmpSelectSheet* sheet = view->GetSheet();
        CUpdateWizardReportsToPage& page = view->m_reportsToPage;
        SaveUnderWay leaving(f->app->GetDataSourceName(),
                             QStringLiteral("UPDATE [Employee] SET [left] = TRUE, [dateleft] = #2027-12-31# WHERE "
                                            "[empid] = 4"));
        f->messages.clear();
        QVERIFY(waitFor(&page, [&] { sheet->RouteCommand(ID_WIZFINISH); }));
        leaving.ended();
        QCOMPARE(f->messages, QStringList{QStringLiteral("No manager was changed; nothing has been changed.\n\nThe "
                                                         "new manager has been made a leaver by another user.")});
        QCOMPARE(FirstText(*f->db(), QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [ReportsTo] = 4")).toInt(), 0);
        // Chosen again, he is refused as any leaver is.
        QVERIFY(!page.SetManager(4));
        QVERIFY(f->messages.takeLast().startsWith(QStringLiteral("The selected manager is not valid.")));
    }

    // Another user's save of the new manager, committed after the page found him working and
    // before the update holds him: the update reads him again under its hold, on either
    // engine. Made a leaver or deleted, nobody's manager changes and the user is told why;
    // taken back from leaving, or saved with his leaving unchanged, everyone gets him.
    void aManagerChangedBeforeTheUpdateHoldsHim_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        const QString nothing = QStringLiteral("No manager was changed; nothing has been changed.\n\n");
        QTest::newRow("made a leaver: refused")
            << "UPDATE [Employee] SET [left] = TRUE, [dateleft] = #2027-12-31# WHERE [empid] = 4"
            << nothing + QStringLiteral("The new manager has been made a leaver by another user.");
        QTest::newRow("deleted: refused")
            << "DELETE FROM [Employee2] WHERE [empid] = 4; DELETE FROM [Employee] WHERE [empid] = 4"
                                          << nothing + CReportsToRun::ManagerDeletedMessage();
        QTest::newRow("renamed, still working: stored")
            << "UPDATE [Employee] SET [Surname] = 'Deane' WHERE [empid] = 4" << "";
    }
    void aManagerChangedBeforeTheUpdateHoldsHim()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        auto* view = deanForAdamsAndBrown();
        QVERIFY(view);
        CEmpSelectSheet* sheet = view->GetSheet();
        CUpdateWizardReportsToPage& page = view->m_reportsToPage;
        // He saves at the update's first statement, once its transaction has begun.
        s_other = TestDb::open(f->app->GetDataSourceName());
        s_otherChange = change;
        s_otherSaved = false;
        MessageBoxRecorder::SetAnotherUsersConnection(s_other.get(), true);
        OdbcStatement::SetObserver([](CDatabase& db, const QString& sql, const std::vector<QVariant>&) {
            if (&db == s_other.get() || s_otherSaved || !db.InTransaction())
                return;
            s_otherSaved = true;
            s_other->BeginTrans();
            for (const QString& statement : s_otherChange.split(QLatin1String("; ")))
                OdbcStatement(*s_other).execDirect(s_other->rewrite(statement));
            s_other->CommitTrans();
        });
        f->messages.clear();
        const bool finished = waitFor(&page, [&] { sheet->RouteCommand(ID_WIZFINISH); });
        WriteCheck::Install();
        MessageBoxRecorder::SetAnotherUsersConnection(s_other.get(), false);
        s_other.reset();
        QVERIFY(finished);
        QVERIFY(s_otherSaved);
        QCOMPARE(f->messages, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(FirstText(*f->db(), QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [ReportsTo] = 4")).toInt(),
                 message.isEmpty() ? 2 : 0);
    }

    // The new manager for the chosen employees: a leaver or an employee of the list is
    // refused, none at all is asked for; Finish sets everyone's manager.
    void newManager()
    {
        const char* names[] = {"Adams", "Brown", "Cole", "Dean", "Eyre"};
        for (long id = 1; id <= 5; ++id)
            f->employee(id, QString::fromLatin1(names[id - 1]), QString(), QStringLiteral("D1"), id == 5);
        auto* view = open<CUpdateWizardReportsToView>("CUpdateWizardReportsToView", 32984);
        QVERIFY(view);
        CEmpSelectSheet* sheet = view->GetSheet();
        // Its search offers the work and the department and location criteria only.
        QVERIFY(sheet->SetActivePage(&sheet->m_searchPage));
        QCOMPARE(sheet->m_searchPage.GetCriteriaSheet()->GetPageCount(), 2);
        choose(sheet, {1, 2, 3});
        CUpdateWizardReportsToPage& page = view->m_reportsToPage;
        QCOMPARE(page.GetDlgItem<QLineEdit>(CUpdateWizardReportsToPage::IDC_MANAGER)->text(),
                 QStringLiteral("No Manager Selected"));
        sheet->RouteCommand(ID_WIZFINISH);
        QVERIFY(!page.IsRunning());
        QCOMPARE(f->messages.takeLast(),
                 QStringLiteral("You must specify a valid manager before continuing with the update."));
        for (long refused : {2, 5}) {
            QVERIFY(!page.SetManager(refused));
            QVERIFY(f->messages.takeLast().startsWith(QStringLiteral("The selected manager is not valid.")));
        }
        QVERIFY(page.SetManager(4));
        QCOMPARE(page.GetDlgItem<QLineEdit>(CUpdateWizardReportsToPage::IDC_MANAGER)->text(),
                 QStringLiteral("(4) - Dean, Ann "));
        QVERIFY(waitFor(&page, [&] { page.OnPreview(); }));
        QCOMPARE(FirstText(*f->db(), QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [ReportsTo] = 4")).toInt(), 0);
        QVERIFY(waitFor(&page, [&] { sheet->RouteCommand(ID_WIZFINISH); }));
        QCOMPARE(FirstText(*f->db(), QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [ReportsTo] = 4")).toInt(), 3);
        const QString report = PayChangeFixture::auditText(*view);
        QVERIFY2(report.startsWith(QStringLiteral("#T#Test Organisation Ltd\n#T#Global 'Reports To' Update Audit "
                                                  "Report\n\n#E#New Manager: 4 - Dean, Ann \n")),
                 qPrintable(report));
        VERIFY_REPORT_LINES(report, {"#T#Test Organisation Ltd", "#T#Global 'Reports To' Update Audit Report", "",
                                     "#E#New Manager: 4 - Dean, Ann ", "", "", kReportsToColumns,
                                     "#L#~1|Adams|Ann|D1||", "#L#~2|Brown|Ann|D1||", "#L#~3|Cole|Ann|D1||"});
        QVERIFY2(f->messages.isEmpty(), qPrintable(f->messages.join('\n')));
    }

    // The reports-to change stopped by the database in its second batch: the first batch
    // keeps its manager, the stop says so with the audit of those it changed, and Finish
    // again with the same manager changes the rest.
    void reportsToStoppedInTheSecondBatchIsCompletedBySecondRun()
    {
        CUpdateWizardReportsToView* view = deanForAdamsAndBrown();
        QVERIFY(view);
        QList<qint32> empids{1, 2};
        for (long id = 101; id <= 160; ++id) {
            f->employee(id, QStringLiteral("Many%1").arg(id), QString(), QStringLiteral("D1"));
            empids << qint32(id);
        }
        CEmpSelectSheet* sheet = view->GetSheet();
        choose(sheet, empids);
        // The first batch takes 1, 2 and 101 to 123; the second, of 25 to 50, reaches 130.
        if (f->db()->engine() == SqlEngine::PostgreSQL) {
            f->exec(QStringLiteral("CREATE FUNCTION refuse_manager() RETURNS trigger AS $$ BEGIN IF NEW.\"empid\" = 130 "
                                   "AND NEW.\"ReportsTo\" = 4 THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END "
                                   "$$ LANGUAGE plpgsql"));
            f->exec(QStringLiteral("CREATE TRIGGER refuse_manager BEFORE UPDATE ON \"Employee\" FOR EACH ROW EXECUTE "
                                   "FUNCTION refuse_manager()"));
        } else {
            f->exec(QStringLiteral("CREATE TRIGGER refuse_manager BEFORE UPDATE ON [Employee] WHEN NEW.[empid] = 130 "
                                   "AND NEW.[ReportsTo] = 4 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        }
        CUpdateWizardReportsToPage& page = view->m_reportsToPage;
        f->messages.clear();
        QVERIFY(waitFor(&page, [&] { sheet->RouteCommand(ID_WIZFINISH); }));
        QCOMPARE(f->messages.size(), 1);
        QVERIFY2(f->messages.first().startsWith(QStringLiteral(
                     "The reports-to change stopped before it reached every employee. The audit lists the employees it "
                     "changed. Finish again with the same manager to change the rest.")),
                 qPrintable(f->messages.first()));
        QVERIFY2(f->messages.first().contains(QStringLiteral("refused")), qPrintable(f->messages.first()));
        QVERIFY(!page.IsUpdated());
        QString report = PayChangeFixture::auditText(*view);
        QVERIFY2(report.contains(QStringLiteral("#L#~123|Many123|Ann|D1||\n")), qPrintable(report));
        QVERIFY2(!report.contains(QStringLiteral("#L#~124|")), qPrintable(report));
        QCOMPARE(FirstText(*f->db(), QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [ReportsTo] = 4")).toInt(), 25);
        QCOMPARE(FirstText(*f->db(), QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [ReportsTo] = 4 AND "
                                                    "[empid] > 123"))
                     .toInt(),
                 0);

        f->exec(TestDb::isPostgres() ? QStringLiteral("DROP TRIGGER refuse_manager ON \"Employee\"")
                                     : QStringLiteral("DROP TRIGGER refuse_manager"));
        f->messages.clear();
        QVERIFY(waitFor(&page, [&] { sheet->RouteCommand(ID_WIZFINISH); }));
        QVERIFY2(f->messages.isEmpty(), qPrintable(f->messages.join('\n')));
        QVERIFY(page.IsUpdated());
        QCOMPARE(FirstText(*f->db(), QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [ReportsTo] = 4")).toInt(), 62);
        QCOMPARE(FirstText(*f->db(), QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [ReportsTo] = 4 AND "
                                                    "[empid] IN (3, 4)"))
                     .toInt(),
                 0);
    }

    // Between the reports-to change's batches another user saves an employee it has changed
    // and renames one it has yet to reach, each under his hold, without waiting; the change
    // reads the second under its own hold and lists him as he now is.
    void reportsToLetsAnotherUserSaveBetweenTheBatches()
    {
        const char* names[] = {"Adams", "Brown", "Cole", "Dean"};
        for (long id = 1; id <= 4; ++id)
            f->employee(id, QString::fromLatin1(names[id - 1]), QString(), QStringLiteral("D1"));
        QList<qint32> empids{1, 2};
        for (long id = 101; id <= 160; ++id) {
            f->employee(id, QStringLiteral("Many%1").arg(id), QString(), QStringLiteral("D1"));
            empids << qint32(id);
        }
        CReportsToRun run(4, QStringLiteral("Dean, Ann "), empids, QString(), false);
        savesBetweenTheBatches(run, QStringLiteral("UPDATE [Employee] SET [Surname] = 'Renamed' WHERE [empid] = 150"),
                               62);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(FirstText(*f->db(), QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [ReportsTo] = 4")).toInt(), 62);
        QStringList listed;
        for (const ReportsToLine& line : run.Lines())
            if (line.empid == 150)
                listed << line.surname;
        QCOMPARE(listed, QStringList{"Renamed"});
    }

    // Both audits on pages of every depth over a span taller than their tallest block (the
    // holiday audit's second section titles, its totals): a break falls exactly at the end of
    // a line or block and one unit past it, and every page reads cleanly.
    void auditPageBreaks()
    {
        holidayCompany();
        QList<qint32> empids{1, 2, 3, 4, 5, 6, 7};
        for (long id = 8; id <= 24; ++id) {
            f->employee(id, QStringLiteral("Staff%1").arg(id), QStringLiteral("Plan"), QStringLiteral("D1"), id > 18);
            f->exec(QStringLiteral("UPDATE [Employee] SET [holdays] = 20, [dateemploy] = #2020-01-01# WHERE [empid] = %1")
                        .arg(id));
            empids << qint32(id);
        }
        HolidayAllocation week{QStringLiteral("2025-06-02 00:00:00"), QStringLiteral("2025-06-06 00:00:00"), 5, {}};
        CHolidayAllocationRun holidays(week, empids, QString(), true);
        QVERIFY2(holidays.Run(*f->db()), qPrintable(holidays.Error()));
        QCOMPARE(int(holidays.Updated().size()), 13);
        CReportsToRun reportsTo(4, QStringLiteral("Dean, Ann "), empids, QString(), true);
        QVERIFY2(reportsTo.Run(*f->db()), qPrintable(reportsTo.Error()));

        CReportFonts fonts;
        ReportPages::measure(fonts);
        const QString organisation = QStringLiteral("Test Organisation Ltd");
        // Room for the header and a few lines above the reserve of four footers.
        const int first = 3 * fonts.m_nTitleHeight + 8 * fonts.m_nBodyHeight + 4 * fonts.m_nSectionHeight +
                          2 * fonts.m_nHeadingHeight + 4 * fonts.m_nFooterHeight;
        const auto writeHolidays = [&](CReportFile& file, const CReportFonts& measured) {
            holidays.WriteReport(file, measured, organisation);
        };
        int most = 0;
        VERIFY_REPORT_DEPTHS(first, first + 3 * fonts.m_nBoldHeight + fonts.m_nBodyHeight, writeHolidays, most);
        QVERIFY2(most >= 3, qPrintable(QString::number(most)));
        // A later page repeats the header with its dates empty, and the titles of its section.
        int pages = 0;
        QString text;
        QVERIFY(ReportPages::faultsAtDepth(first, writeHolidays, pages, &text).isEmpty());
        VERIFY_REPORT_LINES(text.section(QLatin1Char('\f'), 1, 1),
                            {"", "#T#Test Organisation Ltd", "#T#Global Holiday Allocation Audit Report (No Changes Made)",
                             "#T#Report Date: ", "", "#E#Holiday Start Date: ", "#E#Holiday End Date: ",
                             "#E#Days Taken: ", "", "#E#Updated Employees", "", kUpdatedColumns});
        VERIFY_REPORT_LINES(text.section(QLatin1Char('\f'), -1), {"...", "#E#Days Taken: ", "#E#Employees Not Updated",
                                                                   "", kNotUpdatedColumns});
        VERIFY_REPORT_DEPTHS(first, first + 2 * fonts.m_nBodyHeight,
                             [&](CReportFile& file, const CReportFonts& measured) {
                                 reportsTo.WriteReport(file, measured, organisation);
                             },
                             most);
        QVERIFY2(most >= 3, qPrintable(QString::number(most)));
    }

    // A wizard left half-way, on its list or on its last page, changes nobody.
    void cancelledHalfWay_data()
    {
        QTest::addColumn<bool>("reportsTo");
        QTest::addColumn<bool>("onLastPage");
        QTest::newRow("holidays, on the list") << false << false;
        QTest::newRow("holidays, on the details") << false << true;
        QTest::newRow("reports to, on the list") << true << false;
        QTest::newRow("reports to, on the manager") << true << true;
    }
    void cancelledHalfWay()
    {
        QFETCH(bool, reportsTo);
        QFETCH(bool, onLastPage);
        holidayCompany();
        CUpdateWizardView* view = reportsTo ? static_cast<CUpdateWizardView*>(open<CUpdateWizardReportsToView>(
                                                  "CUpdateWizardReportsToView", 32984))
                                            : open<CUpdateWizardHolidayView>("CUpdateWizardHolidayView", 32993);
        QVERIFY(view);
        CEmpSelectSheet* sheet = view->GetSheet();
        if (onLastPage) {
            choose(sheet, {1, 2});
            if (auto* wizard = dynamic_cast<CUpdateWizardReportsToView*>(view))
                QVERIFY(wizard->m_reportsToPage.SetManager(4));
        } else {
            sheet->m_empIds = {1, 2};
            QVERIFY(sheet->SetActivePage(&sheet->m_empListPage));
        }
        const QStringList before = holidays();
        QPointer<CUpdateWizardView> alive(view);
        sheet->RouteCommand(IDCANCEL);
        QTRY_VERIFY_WITH_TIMEOUT(!alive, TestWait::kBoundMs);
        QCOMPARE(holidays(), before);
        QCOMPARE(FirstText(*f->db(), QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [ReportsTo] = 4")).toInt(), 0);
        QCOMPARE(f->messages, QStringList{QStringLiteral("Do you wish to cancel?")});
    }

    // In every update wizard Enter in the search results adds the chosen row, as a
    // double-click does; Enter in a multi-line field starts a new line there; Escape asks
    // before the employees chosen are dropped, and No keeps them.
    void keysOnTheWizardPages_data()
    {
        QTest::addColumn<QString>("wizard");
        QTest::newRow("holidays: Enter adds, a new line in the notes, Escape asks") << QStringLiteral("holidays");
        QTest::newRow("reports to: Enter adds, Escape asks") << QStringLiteral("reports to");
        QTest::newRow("documents: Enter adds, Escape asks") << QStringLiteral("documents");
    }
    void keysOnTheWizardPages()
    {
        QFETCH(QString, wizard);
        holidayCompany();
        CUpdateWizardView* view = nullptr;
        if (wizard == QLatin1String("holidays"))
            view = open<CUpdateWizardHolidayView>("CUpdateWizardHolidayView", 32993);
        else if (wizard == QLatin1String("reports to"))
            view = open<CUpdateWizardReportsToView>("CUpdateWizardReportsToView", 32984);
        else
            view = open<CUpdateWizardDocumentsView>("CUpdateWizardDocumentsView", 32986);
        QVERIFY(view);
        QPointer<CUpdateWizardView> alive(view);
        CEmpSelectSheet* sheet = view->GetSheet();
        CSearchEmployee& search = sheet->m_searchPage;
        QVERIFY(sheet->SetActivePage(&search));
        search.RouteCommand(CSearchEmployee::IDC_SEARCH);
        CTypedListCtrl* results = search.GetResults();
        QVERIFY(results->GetRowCount() >= 2);
        const auto id = [&](int row) { return qint32(results->GetCellText(row, 0).toInt()); };

        results->SelectRow(1);
        QTest::keyClick(results, Qt::Key_Return);
        QCOMPARE(sheet->m_empIds, QList<qint32>{id(1)});
        QCOMPARE(sheet->GetActivePage(), &search);
        results->SelectRow(0);
        QTest::mouseDClick(results->viewport(), Qt::LeftButton, {},
                           results->visualItemRect(results->topLevelItem(0)).center());
        QCOMPARE(sheet->m_empIds, (QList<qint32>{id(1), id(0)}));
        const QList<qint32> chosen = sheet->m_empIds;
        QVERIFY2(f->messages.isEmpty(), qPrintable(f->messages.join('\n')));

        if (auto* holidays = dynamic_cast<CUpdateWizardHolidayView*>(view)) {
            QVERIFY(sheet->SetActivePage(&sheet->m_empListPage));
            sheet->RouteCommand(ID_WIZNEXT);
            QCOMPARE(sheet->GetActivePage(), &holidays->m_holidayPage);
            auto* notes = holidays->m_holidayPage.GetDlgItem<QPlainTextEdit>(CUpdateWizardHolidayPage::IDC_NOTES);
            QVERIFY(notes);
            notes->setFocus();
            QTest::keyClicks(notes, QStringLiteral("first"));
            QTest::keyClick(notes, Qt::Key_Return);
            QTest::keyClicks(notes, QStringLiteral("second"));
            QCOMPARE(notes->toPlainText(), QStringLiteral("first\nsecond"));
            QCOMPARE(sheet->GetActivePage(), &holidays->m_holidayPage);
            QVERIFY(!holidays->m_holidayPage.IsRunning() && !holidays->m_holidayPage.IsUpdated());
            QVERIFY2(f->messages.isEmpty(), qPrintable(f->messages.join('\n')));
        }

        // Escape, the window's close box and the exit each ask; No keeps everything.
        QWidget* focus = sheet->GetActivePage()->focusWidget() ? sheet->GetActivePage()->focusWidget() : results;
        CPropertyPage* page = sheet->GetActivePage();
        const QString cancel = QStringLiteral("Do you wish to cancel?");
        const struct
        {
            std::function<void()> take;
            QList<int> answers;
            QStringList asked;
        } roads[] = {
            {[&] { QTest::keyClick(focus, Qt::Key_Escape); }, {IDNO}, {cancel}},
            {[&] { view->GetParentFrame()->close(); }, {IDNO}, {cancel}},
            {[&] { QVERIFY(!f->app->SaveAllModified()); },
             {IDYES, IDNO},
             {QStringLiteral("Do you wish to exit Veltro Personnel?"), cancel}},
        };
        for (const auto& road : roads) {
            f->messages.clear();
            f->answers = road.answers;
            road.take();
            QCoreApplication::processEvents();
            QCOMPARE(f->messages, road.asked);
            QVERIFY(alive);
            QCOMPARE(sheet->GetActivePage(), page);
            QVERIFY(sheet->isVisible());
            if (page == &search)
                QCOMPARE(sheet->m_empIds, chosen);
            else
                QCOMPARE(sheet->m_empListPage.GetList()->GetRowCount(), 2);
        }

        f->messages.clear();
        QTest::keyClick(focus, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!alive, TestWait::kBoundMs);
        QCOMPARE(f->messages, QStringList{QStringLiteral("Do you wish to cancel?")});
    }

    // Employees of the list whom another user deletes, or makes a leaver, after they were
    // chosen: nothing is stored for them, and the audit lists them with the reason, so it
    // accounts for every employee the run was given, in the preview as in the update.
    void anEmployeeGoneSinceChosenIsListedWithTheReason_data()
    {
        QTest::addColumn<bool>("reportsTo");
        QTest::addColumn<bool>("preview");
        QTest::newRow("holidays, update") << false << false;
        QTest::newRow("holidays, preview") << false << true;
        QTest::newRow("reports to, update") << true << false;
        QTest::newRow("reports to, preview") << true << true;
    }
    void anEmployeeGoneSinceChosenIsListedWithTheReason()
    {
        QFETCH(bool, reportsTo);
        QFETCH(bool, preview);
        holidayCompany();
        f->exec(QStringLiteral("UPDATE [Employee] SET [left] = FALSE WHERE [empid] = 3"));
        CUpdateWizardView* view = nullptr;
        CUpdateWizardRunPage* page = nullptr;
        if (reportsTo) {
            auto* wizard = open<CUpdateWizardReportsToView>("CUpdateWizardReportsToView", 32984);
            QVERIFY(wizard);
            choose(wizard->GetSheet(), {1, 2, 3});
            QVERIFY(wizard->m_reportsToPage.SetManager(4));
            view = wizard;
            page = &wizard->m_reportsToPage;
        } else {
            auto* wizard = open<CUpdateWizardHolidayView>("CUpdateWizardHolidayView", 32993);
            QVERIFY(wizard);
            choose(wizard->GetSheet(), {1, 2, 3});
            holidayWeek(wizard->m_holidayPage);
            view = wizard;
            page = &wizard->m_holidayPage;
        }
        deleteByPayrollImport(2);
        if (QTest::currentTestFailed())
            return;
        f->exec(QStringLiteral("UPDATE [Employee] SET [left] = TRUE, [dateleft] = #2025-05-30# WHERE [empid] = 3"));
        const QStringList before = holidays();
        QVERIFY(waitFor(page, [&] {
            if (preview)
                page->RouteCommand(CUpdateWizardRunPage::IDC_PREVIEW);
            else
                view->GetSheet()->RouteCommand(ID_WIZFINISH);
        }));
        QVERIFY2(f->messages.isEmpty(), qPrintable(f->messages.join('\n')));
        const QString report = PayChangeFixture::auditText(*view);
        QStringList expected{"#L#~2|||Employee has been deleted.|", "#L#~3|Cole|Ann|Employee is marked as a leaver.|"};
        if (reportsTo) {
            QCOMPARE(FirstText(*f->db(), QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [ReportsTo] = 4")).toInt(),
                     preview ? 0 : 1);
            VERIFY_REPORT_LINES(report, {"...", kReportsToColumns, "#L#~1|Adams|Ann|D1||", "", "#E#Employees Not Updated",
                                         "", kNotUpdatedColumns, expected.at(0), expected.at(1)});
        } else {
            QCOMPARE(holidays(), preview ? before : (QStringList{"1 2025 2025-06-02 5", "6 2025 2025-06-04 1"}));
            QCOMPARE(FirstText(*f->db(), QStringLiteral("SELECT COUNT(*) FROM [e-holyear] WHERE [empid] = 2")).toInt(), 0);
            expected << "" << "#Z#Employees Updated:|1|||" << "#Z#Employees Not Updated:|2|||"
                     << "#Z#Total Employees:|3|||";
            VERIFY_REPORT_LINES(report, QStringList{"...", kNotUpdatedColumns} + expected);
        }
    }

    // Employees selected on the search list whom another user deletes while Add looks them up
    // (after its first look, before its second) are said to be gone, not to be out of the
    // user's reach, and are not taken; the others are.
    void selectedEmployeesDeletedDuringAdd()
    {
        const char* names[] = {"Adams", "Brown", "Cole", "Dean"};
        for (long id = 1; id <= 4; ++id)
            f->employee(id, QString::fromLatin1(names[id - 1]), QString(), QStringLiteral("D1"));
        auto* view = open<CUpdateWizardReportsToView>("CUpdateWizardReportsToView", 32984);
        QVERIFY(view);
        CEmpSelectSheet* sheet = view->GetSheet();
        CSearchEmployee& search = sheet->m_searchPage;
        CTypedListCtrl* results = searchEveryone(sheet);
        QVERIFY(results);
        QCOMPARE(results->GetRowCount(), 4);
        results->selectAll();
        s_other = TestDb::open(f->app->GetDataSourceName());
        s_otherChange = QStringLiteral("DELETE FROM [Employee2] WHERE [empid] IN (2, 3); DELETE FROM [Employee] WHERE "
                                       "[empid] IN (2, 3)");
        s_otherSaved = false;
        s_looks = 0;
        MessageBoxRecorder::SetAnotherUsersConnection(s_other.get(), true);
        OdbcStatement::SetObserver([](CDatabase& db, const QString& sql, const std::vector<QVariant>&) {
            if (&db == s_other.get() || s_otherSaved || !sql.contains(QLatin1String("Total")) ||
                !sql.contains(QLatin1String("IN (")) || ++s_looks < 2)
                return;
            s_otherSaved = true;
            for (const QString& statement : s_otherChange.split(QLatin1String("; ")))
                OdbcStatement(*s_other).execDirect(s_other->rewrite(statement));
        });
        f->messages.clear();
        search.RouteCommand(CSearchEmployee::IDC_ADD);
        WriteCheck::Install();
        MessageBoxRecorder::SetAnotherUsersConnection(s_other.get(), false);
        s_other.reset();
        QVERIFY(s_otherSaved);
        QCOMPARE(f->messages,
                 (QStringList{"Employee 2 is no longer available. It may have been deleted by you or another user.",
                              "Employee 3 is no longer available. It may have been deleted by you or another user."}));
        QCOMPARE(sheet->m_empIds, (QList<qint32>{1, 4}));
    }

    // Employees the user took on the list whom another user then moved out of the user's
    // reach: the run, update or preview, refuses in the list's own words and stores nothing
    // for anyone; moved back, the same list runs.
    void anEmployeeMovedOutOfReachBeforeTheRunIsRefused_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::newRow("update") << false;
        QTest::newRow("preview") << true;
    }
    void anEmployeeMovedOutOfReachBeforeTheRunIsRefused()
    {
        QFETCH(bool, preview);
        holidayCompany();
        f->logIn(QStringLiteral("JB"), 0);
        f->addAccess(QStringLiteral("JB"), QStringLiteral("D1"), CDeptLoc::kAll);
        auto* view = open<CUpdateWizardHolidayView>("CUpdateWizardHolidayView", 32993);
        QVERIFY(view);
        CEmpSelectSheet* sheet = view->GetSheet();
        CSearchEmployee& search = sheet->m_searchPage;
        CTypedListCtrl* results = searchEveryone(sheet);
        QVERIFY(results);
        QCOMPARE(results->GetRowCount(), 6); // not Cole, who has left
        results->selectAll();
        f->messages.clear();
        search.RouteCommand(CSearchEmployee::IDC_ADD);
        QVERIFY2(f->messages.isEmpty(), qPrintable(f->messages.join('\n')));
        QCOMPARE(sheet->m_empIds, (QList<qint32>{1, 2, 4, 5, 6, 7}));
        choose(sheet, {1, 2, 4, 5, 6, 7});
        f->exec(QStringLiteral("UPDATE [Employee] SET [DeptCode] = 'D2' WHERE [empid] IN (2, 7)"));
        CUpdateWizardHolidayPage& page = view->m_holidayPage;
        holidayWeek(page);
        const auto run = [&] {
            if (preview)
                page.RouteCommand(CUpdateWizardHolidayPage::IDC_PREVIEW);
            else
                sheet->RouteCommand(ID_WIZFINISH);
        };
        QVERIFY(waitFor(&page, run));
        QVERIFY2(f->messages.join('\n').contains(QStringLiteral("You are restricted from updating employee 2.")),
                 qPrintable(f->messages.join('\n')));
        QCOMPARE(holidays(), QStringList{"6 2025 2025-06-04 1"});
        QCOMPARE(FirstText(*f->db(), QStringLiteral("SELECT COUNT(*) FROM [e-holyear]")).toInt(), 4);
        QVERIFY(!page.IsUpdated());

        f->exec(QStringLiteral("UPDATE [Employee] SET [DeptCode] = 'D1' WHERE [empid] IN (2, 7)"));
        f->messages.clear();
        QVERIFY(waitFor(&page, run));
        QVERIFY2(f->messages.isEmpty(), qPrintable(f->messages.join('\n')));
        if (!preview)
            QCOMPARE(holidays(), (QStringList{"1 2025 2025-06-02 5", "2 2025 2025-06-02 5", "6 2025 2025-06-04 1"}));
    }

    // Enter on the wizard's own last page does what Finish does: the run, with its audit;
    // never the cancel.
    void enterOnTheLastPageFinishes_data()
    {
        QTest::addColumn<QString>("wizard");
        QTest::newRow("holiday allocation") << QStringLiteral("holidays");
        QTest::newRow("reports to") << QStringLiteral("reports to");
    }
    void enterOnTheLastPageFinishes()
    {
        QFETCH(QString, wizard);
        CUpdateWizardView* view = nullptr;
        CUpdateWizardRunPage* page = nullptr;
        if (wizard == QLatin1String("holidays")) {
            holidayCompany();
            auto* holidays = open<CUpdateWizardHolidayView>("CUpdateWizardHolidayView", 32993);
            QVERIFY(holidays);
            choose(holidays->GetSheet(), {1, 2});
            holidayWeek(holidays->m_holidayPage);
            view = holidays;
            page = &holidays->m_holidayPage;
        } else {
            auto* reportsTo = deanForAdamsAndBrown();
            QVERIFY(reportsTo);
            view = reportsTo;
            page = &reportsTo->m_reportsToPage;
        }
        f->messages.clear();
        QVERIFY(waitFor(page, [&] { QVERIFY(PressEnterOnLastPage(view->GetSheet())); }));
        QVERIFY2(!f->messages.contains(QStringLiteral("Do you wish to cancel?")), qPrintable(f->messages.join('\n')));
        if (wizard == QLatin1String("holidays"))
            QCOMPARE(holidays(), (QStringList{"1 2025 2025-06-02 5", "2 2025 2025-06-02 5", "6 2025 2025-06-04 1"}));
        else
            QCOMPARE(FirstText(*f->db(), QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [ReportsTo] = 4 AND "
                                                         "[empid] IN (1, 2)"))
                         .toInt(),
                     2);
        QVERIFY(!PayChangeFixture::auditText(*view).isEmpty());
    }

    // The same for the reports-to wizard: Brown, moved out of the user's reach after he was
    // chosen, keeps his manager, and so does Adams.
    void aReportsToEmployeeMovedOutOfReachIsRefused()
    {
        f->logIn(QStringLiteral("JB"), 0);
        f->addAccess(QStringLiteral("JB"), QStringLiteral("D1"), CDeptLoc::kAll);
        CUpdateWizardReportsToView* view = deanForAdamsAndBrown();
        QVERIFY(view);
        f->exec(QStringLiteral("UPDATE [Employee] SET [DeptCode] = 'D2' WHERE [empid] = 2"));
        f->messages.clear();
        QVERIFY(waitFor(&view->m_reportsToPage, [&] { view->GetSheet()->RouteCommand(ID_WIZFINISH); }));
        QVERIFY2(f->messages.join('\n').contains(QStringLiteral("You are restricted from updating employee 2.")),
                 qPrintable(f->messages.join('\n')));
        QCOMPARE(FirstText(*f->db(), QStringLiteral("SELECT COUNT(*) FROM [Employee] WHERE [ReportsTo] = 4")).toInt(), 0);
    }
};

PERSONNEL_TEST(UpdateWizardsTest)
#include "tst_UpdateWizards.moc"
