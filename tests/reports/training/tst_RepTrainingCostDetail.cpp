/*
 * Opens the training cost detail report, sets its criteria by clicking buttons on the pages of its
 * sheet, and compares the text with expected files. Each view starts either pinned to one course,
 * with only the main page in the sheet, or unpinned with all pages. All tests share one company;
 * two of them add costs under high keys of their own so that they can delete them again by key.
 * The second of these also runs the course delegates report, to check both reports for a user with
 * limited rights. The last tests cover the pages that leave and return, and criteria that must be
 * refused.
 */
#include "CourseCriteriaTicks.h"
#include "RepCourseDelegates.h"
#include "RepTrainingCostDetail.h"
#include "ReportCompany.h"
#include "TestMain.h"
#include "TrainingReportCourses.h"

#include <QAbstractButton>
#include <QTest>

// The training cost detail report of the fixture's costs: every course with costs, also
// those without, one course pinned by its window; the removable pages keeping their values;
// the checks on every road to the report.
class RepTrainingCostDetailTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

    // The course to pin is handed over through a static call, so it must be set before the view is
    // opened. It is set for 0 too, meaning no pinned course, so a pin from one test cannot carry
    // over into the next.
    std::unique_ptr<CRepTrainingCostDetail> openCostDetail(long pinned = 0)
    {
        CRepTrainingCostDetail::SetInitialCourse(pinned);
        auto view = f->open<CRepTrainingCostDetail>(QStringLiteral("Training Cost Detail Report"));
        view->show();
        return view;
    }

private slots:
    // One company serves all tests here, so what a test adds is seen by those that run after it
    // unless it is deleted.
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddTrainingReportCourses(*f);
    }
    void cleanupTestCase() { f.reset(); }

    // QTest checks the type of each value against its column, which is why the pinned course is
    // written 0L or 1L. A leading ¬ in the lines marks a cell that repeats the one above and is
    // hidden.
    void reportFile_data()
    {
        QTest::addColumn<long>("pinned");
        QTest::addColumn<bool>("withoutCosts");
        QTest::addColumn<bool>("scheduledOnly");
        // The title block and the criteria; each course's line, its two sections under their
        // headings with their totals, the course's costs; the grand totals.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("expected");
        const QStringList title = TitleBlock(QStringLiteral("Training Cost Detail Report"));
        const QString courseLevel = QStringLiteral("#C#Course Level Costs,");
        const QString courseHeading = QStringLiteral(
            "#C#Date            ,Description                              ,Cost Type                "
            "                   ,Cost              ,");
        const QString delegateLevel = QStringLiteral("#C#Delegate Level Costs,");
        const QString delegateHeading = QStringLiteral(
            "#C#Date            ,Employee ID ,Employee Name                      ,Description       "
            "                         ,Cost Type                          ,Cost             ,");
        // The only course with costs in the fixture, so its costs are also the grand total:
        // 1449.25 at course level and 1582.60 at delegate level give 3031.85. The cost of
        // 31/12/2024 counts although the course starts on 10/01/2025.
        const QString firstAid = QStringLiteral("#E#Course: 10/01/2025, FIRST AID - First Aid");
        // One date shown once per run, one delegate's repeated cells hidden.
        QTest::newRow("courses with costs")
            << 0L << false << false
            << title + QStringList{"",
                                   firstAid,
                                   "",
                                   courseLevel,
                                   courseHeading,
                                   "#L#31/12/2024|||~999.00|",
                                   "...",
                                   "#L#01/03/2025|||~100.00|",
                                   "#L#¬01/03/2025|||~50.25|",
                                   "...",
                                   "#O#|||>1449.25|",
                                   "",
                                   delegateLevel,
                                   delegateHeading,
                                   "#L#15/02/2025|~1|Smith, John|||~30.00|",
                                   "#L#¬15/02/2025|¬~1|¬Smith, John|||~12.50|",
                                   "...",
                                   "#O#|||||>1582.60|",
                                   "",
                                   "#O#||||Course Costs|>3031.85|",
                                   "",
                                   "#C#Grand Totals              ,                       ,",
                                   "#O#Course Level Costs|<1449.25|",
                                   "#O#Delegate Level Costs|<1582.60|",
                                   "#O#Grand Total|>3031.85|"}
            << "costdetail-costs.rpt";
        QTest::newRow("every course, cost or not")
            << 0L << true << false << title + QStringList{"#E#Including Courses Without Costs", ""}
            << "costdetail-all.rpt";
        // A course without costs: both sections with totals of 0.00.
        QTest::newRow("scheduled courses without costs")
            << 0L << true << true
            << title + QStringList{"#E#Scheduled Courses Only",
                                   "#E#Including Courses Without Costs",
                                   "",
                                   "#E#Course: 31/03/2000, MARCH - March Course",
                                   "",
                                   courseLevel,
                                   courseHeading,
                                   "#O#|||>0.00|",
                                   "",
                                   delegateLevel,
                                   delegateHeading,
                                   "#O#|||||>0.00|",
                                   "",
                                   "#O#||||Course Costs|>0.00|"}
            << "costdetail-scheduled.rpt";
        // Both flags must stay false in a pinned row, because the pages they click on are not in
        // the sheet then. The body begins with the course of key 1.
        QTest::newRow("one course pinned")
            << 1L << false << false << title + QStringList{"", firstAid, "", courseLevel, courseHeading}
            << "costdetail-pinned.rpt";
    }
    void reportFile()
    {
        QFETCH(long, pinned);
        QFETCH(bool, withoutCosts);
        QFETCH(bool, scheduledOnly);
        QFETCH(QStringList, lines);
        QFETCH(QString, expected);
        auto view = openCostDetail(pinned);
        // The page is made active before its button is clicked, as a user would have to do.
        if (withoutCosts) {
            view->m_pSheet->SetActivePage(&view->m_costsPage);
            clickPageButton(view->m_costsPage, CTrainingCostDetailAdvancedPage::IDC_NO_COSTS);
        }
        // A click switches a button over. Cancelled and Completed start ticked, so one click on
        // each leaves Scheduled alone.
        if (scheduledOnly) {
            view->m_pSheet->SetActivePage(&view->m_advancedPage);
            clickPageButton(view->m_advancedPage, CCourseSelectAdvancedPage::IDC_CANCELLED);
            clickPageButton(view->m_advancedPage, CCourseSelectAdvancedPage::IDC_COMPLETED);
        }
        // Messages from opening and clicking are dropped, so the check below speaks only for
        // reading the criteria.
        f->messages.clear();
        QVERIFY(view->UpdateData(true));
        QVERIFY(f->messages.isEmpty());
        const QString text = ReportText(*view);
        VERIFY_REPORT_LINES(text, lines);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("training/expected/") + expected);
    }

    // Costs on several courses whose keys run against their start order, a cancelled
    // course's costs left out by the criteria, a delegate cost of an employee no longer on
    // file: each course prints its own costs under it, in the order the courses start.
    void costsOfSeveralCourses()
    {
        // course, employee (0: a course cost), date, cost
        const struct
        {
            long course;
            // Decides the table: 0 gives a course cost, any other key a delegate cost. Employee
            // 999 stands for one no longer on file.
            long employee;
            const char* date;
            double cost;
        } costs[] = {{8, 0, "2000-04-01", 40}, {3, 0, "2025-04-01", 30},  {3, 0, "2025-03-31", 31},
                     {4, 0, "1999-12-02", 4},  {2, 0, "2025-01-10", 2},   {5, 0, "2025-06-01", 5},
                     {3, 2, "2025-04-02", 32}, {3, 999, "2025-04-02", 33}, {8, 1, "2000-04-02", 41},
                     {5, 1, "2025-06-01", 6},  {3, 2, "2025-04-01", 34}};
        // Both tables draw on this one counter. It is raised before use, so the eleven costs get
        // 9101 to 9111 and the deletes with "> 9100" find them. The fixture's own costs must stay
        // below that.
        long id = 9100;
        for (const auto& c : costs) {
            const bool place = c.employee != 0;
            // Each arg() call fills the lowest markers still open: table and column names take %1
            // to %3, then come key, course, employee with date, and cost. The seventh entry, {3,
            // 2, "2025-04-02", 32}, becomes a DelegatePlace_Cost row with the values 9107, 3, 2,
            // #2025-04-02 00:00:00#, 32. For a course cost the employee column and its value are
            // both empty, comma included, so columns and values still match.
            f->exec(QStringLiteral("INSERT INTO [%1] (%2, [DiariedCourseID], %3[Date], [Cost]) VALUES (%4, %5, "
                                   "%6#%7 00:00:00#, %8)")
                        .arg(place ? QStringLiteral("DelegatePlace_Cost") : QStringLiteral("DiariedCourse_Cost"),
                             place ? QStringLiteral("[DelegateCostID]") : QStringLiteral("[CourseCostID]"),
                             place ? QStringLiteral("[EmployeeID], ") : QString())
                        .arg(++id)
                        .arg(c.course)
                        .arg(place ? QStringLiteral("%1, ").arg(c.employee) : QString(), QLatin1String(c.date))
                        .arg(c.cost));
        }
        auto view = openCostDetail();
        view->m_pSheet->SetActivePage(&view->m_advancedPage);
        // One click unticks Cancelled; the other statuses stay in the report.
        clickPageButton(view->m_advancedPage, CCourseSelectAdvancedPage::IDC_CANCELLED);
        f->messages.clear();
        QVERIFY(view->UpdateData(true));
        // The text is kept and the rows deleted before the checks below, since a failing check
        // returns from the function at once.
        const QString text = ReportText(*view);
        f->exec(QStringLiteral("DELETE FROM [DiariedCourse_Cost] WHERE [CourseCostID] > 9100"));
        f->exec(QStringLiteral("DELETE FROM [DelegatePlace_Cost] WHERE [DelegateCostID] > 9100"));
        QVERIFY(f->messages.isEmpty());
        QVERIFY(!text.contains(QStringLiteral("Cancelled Course")));
        COMPARE_WITH_EXPECTED(text, QStringLiteral("training/expected/costdetail-several.rpt"));
    }

    // A user limited to some departments and levels, with places and costs of employees he
    // may not see, of an employee no longer on file, of one with a quote in the name (O'Brien) and
    // costs without an amount: both course reports keep to his employees, each course's
    // rows under it.
    void limitedUserOfSeveralCourses()
    {
        // Four courses with seven employees each give the cost keys 9201 to 9228, clear of those
        // the test above uses.
        long id = 9200;
        for (long course : {2L, 3L, 5L, 8L})
            for (long employee = 1; employee <= 8; ++employee) {
                if (employee == 7)
                    continue;
                // The eighth turn of the loop stands for an employee no longer on file. The key
                // 998 also lets the cleanup find these places.
                const long who = employee == 8 ? 998 : employee;
                // Adds a place only where the course and employee have none yet, so a place from
                // the fixture is kept and not doubled. Each number fills both of its markers in
                // one arg() call.
                f->exec(QStringLiteral("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Status]) "
                                       "SELECT %1, %2, 'Booked' WHERE NOT EXISTS (SELECT 1 FROM [DelegatePlace] "
                                       "WHERE [DiariedCourseID] = %1 AND [EmployeeID] = %2)")
                            .arg(course)
                            .arg(who));
                // The day is 1 to 3, so the "0" written before it always gives two digits.
                // Employee 5 gets 03/05/2025 and 7.5. Employee 4 and the one stored as 998 have a
                // loop number divisible by 4 and get NULL, a cost without an amount.
                f->exec(QStringLiteral("INSERT INTO [DelegatePlace_Cost] ([DelegateCostID], [DiariedCourseID], "
                                       "[EmployeeID], [Date], [Cost]) VALUES (%1, %2, %3, #2025-05-0%4 00:00:00#, %5)")
                            .arg(++id)
                            .arg(course)
                            .arg(who)
                            .arg(1 + employee % 3)
                            .arg(employee % 4 == 0 ? QStringLiteral("NULL") : QString::number(employee * 1.5)));
            }
        // Set up before the rights are limited, so full rights come back even when a comparison
        // fails and returns early. The views live in inner blocks and are closed by then.
        const auto undo = qScopeGuard([&] {
            f->unrestrict();
            f->exec(QStringLiteral("DELETE FROM [DelegatePlace_Cost] WHERE [DelegateCostID] > 9200"));
            f->exec(QStringLiteral("DELETE FROM [DelegatePlace] WHERE [EmployeeID] = 998"));
        });
        // Comes after the inserts and before the views open, so both reports are opened and run as
        // the limited user.
        f->restrict();
        {
            auto view = openCostDetail();
            f->messages.clear();
            QVERIFY(view->UpdateData(true));
            COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("training/expected/costdetail-limited.rpt"));
        }
        {
            // The delegates report keeps an initial course of its own, so it has to be set to none
            // here as well.
            CRepCourseDelegates::SetInitialCourse(0);
            auto view = f->open<CRepCourseDelegates>(QStringLiteral("Course Delegates Report"));
            view->show();
            QVERIFY(view->UpdateData(true));
            COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("training/expected/course-delegates-limited.rpt"));
        }
        // The list was cleared only before the first report, so this covers both.
        QVERIFY(f->messages.isEmpty());
    }

    // Pinned, the other pages leave the sheet and come back with the values they had.
    void removablePagesKeepTheirValues()
    {
        // Pinned to course 1, the sheet holds the main page alone. Each click on the current
        // course button switches between that and the four pages.
        auto view = openCostDetail(1);
        QCOMPARE(view->m_pSheet->GetPageCount(), 1);
        auto* current =
            view->m_mainPage.GetDlgItem<QAbstractButton>(CCourseDelegatesMainPage::IDC_CURRENT_COURSE);
        current->click();
        QCOMPARE(view->m_pSheet->GetPageCount(), 4);
        QCOMPARE(view->m_pSheet->GetPage(3), &view->m_costsPage);
        // Both buttons are moved away from the state they open in, or values kept could not be
        // told from defaults: courses without costs becomes ticked, ad-hoc unticked.
        view->m_pSheet->SetActivePage(&view->m_costsPage);
        clickPageButton(view->m_costsPage, CTrainingCostDetailAdvancedPage::IDC_NO_COSTS);
        view->m_pSheet->SetActivePage(&view->m_advancedPage);
        clickPageButton(view->m_advancedPage, CCourseSelectAdvancedPage::IDC_AD_HOC);
        // Back to the main page before the click that takes the others out, so the active page is
        // not one of those removed.
        view->m_pSheet->SetActivePage(0);
        current->click();
        QCOMPARE(view->m_pSheet->GetPageCount(), 1);
        current->click();
        QCOMPARE(view->m_pSheet->GetPageCount(), 4);
        // The costs value is checked in the member before UpdateData(true) is called, so it must
        // already have been taken over by then. For ad-hoc the button is checked first and the
        // member only after the read.
        QVERIFY(view->m_costsPage.m_bShowWithoutCosts);
        QVERIFY(view->m_costsPage.IsDlgButtonChecked(CTrainingCostDetailAdvancedPage::IDC_NO_COSTS));
        QVERIFY(!view->m_advancedPage.IsDlgButtonChecked(CCourseSelectAdvancedPage::IDC_AD_HOC));
        QVERIFY(view->UpdateData(true));
        QVERIFY(!view->m_advancedPage.m_bAdHoc);
        // With ad-hoc off, the criteria name the two types that are left.
        QVERIFY(view->CriteriaLines().contains(QStringLiteral("#E#Standard Courses and Conferences\n")));
    }

    // Each row unticks a whole group of buttons, which leaves nothing to report. It expects the
    // message of that group and the focus on the group's first button. The int() casts match the
    // enum values to the int column.
    void refusals_data()
    {
        QTest::addColumn<int>("page"); // 0 Main, 2 Advanced
        QTest::addColumn<QList<int>>("cleared");
        QTest::addColumn<int>("focus");
        QTest::addColumn<QString>("message");
        using C = CCourseDelegatesMainPage;
        using A = CCourseSelectAdvancedPage;
        QTest::newRow("no administration")
            << 0 << QList<int>{C::IDC_INTERNAL, C::IDC_EXTERNAL} << int(C::IDC_INTERNAL)
            << "You must include either Internal or External courses, or both.";
        QTest::newRow("no type") << 2 << QList<int>{A::IDC_STANDARD, A::IDC_CONFERENCE, A::IDC_AD_HOC}
                                 << int(A::IDC_STANDARD)
                                 << "You must include either Standard, Conference or Ad-hoc courses.";
        QTest::newRow("no status") << 2 << QList<int>{A::IDC_SCHEDULED, A::IDC_CANCELLED, A::IDC_COMPLETED}
                                   << int(A::IDC_SCHEDULED)
                                   << "You must include either Scheduled, Cancelled or Completed courses.";
    }
    void refusals()
    {
        QFETCH(int, page);
        QFETCH(QList<int>, cleared);
        QFETCH(int, focus);
        QFETCH(QString, message);
        // The view is passed as a function that opens it, so the shared check can open it when it
        // needs to. It opens unpinned, since the Advanced page is in the sheet only then.
        refusedOnEveryRoad(
            *f, [this] { return openCostDetail(); }, page, cleared, focus, message, 3);
    }
};

// The moc output has to follow the class, which is defined in this .cpp file.
PERSONNEL_TEST(RepTrainingCostDetailTest)
#include "tst_RepTrainingCostDetail.moc"
