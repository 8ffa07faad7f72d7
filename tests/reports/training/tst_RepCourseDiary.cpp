/*
 * Drives the course diary's criteria form as a user would: a case ticks boxes, types a code or
 * sets dates, then prints the report or presses Show. Report text is checked twice, first for a
 * few telling lines and then against a stored file. One company fixture, filled before the first
 * case, serves them all, and with it the list of messages it records, so a case that counts
 * messages clears the list first. The diary's criteria are static and outlive each view, which is
 * why the cases that write them plant a marker or reset them. The last case needs no diary view
 * and builds its own sheet around the delegates' Main page.
 */
#include "CourseCriteriaTicks.h"
#include "CourseDelegatesMainPage.h"
#include "CourseDiaryView.h"
#include "MaskedEdit.h"
#include "RepCourseDiary.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"
#include "TrainingReportCourses.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

using namespace ReportCriteria;

namespace {

// The captions come in the order the sheet holds its pages, so one comparison checks both which
// pages are there and how they are arranged.
QStringList pageCaptions(const CPropertySheet& sheet)
{
    QStringList captions;
    for (int n = 0; n < sheet.GetPageCount(); ++n)
        captions << sheet.GetPage(n)->GetCaption();
    return captions;
}

} // namespace

// The course diary's criteria form: the report file of the fixture's courses under a table
// of criteria, the checks every road to the report passes, Show handing its criteria to the
// diary, and the criteria sheet with the course delegates' Main page.
class RepCourseDiaryTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

    // The caller owns the view and loses it at the end of its scope. Each data row therefore
    // starts from a newly opened form and has to name only the boxes it changes.
    std::unique_ptr<CRepCourseDiary> openDiary()
    {
        auto view = f->open<CRepCourseDiary>(QStringLiteral("Course Diary"));
        view->show();
        return view;
    }

private slots:
    void initTestCase()
    {
        // The company must exist before the courses are added, since they are written into it
        // through the reference.
        f = std::make_unique<ReportCompany>();
        AddTrainingReportCourses(*f);
    }
    // The views are locals of the test functions, so they have all gone by the time the fixture is
    // released here.
    void cleanupTestCase() { f.reset(); }

    void reportFile_data()
    {
        // A tick is a page number, a control on that page and the state wanted. Here 0 goes with
        // the Main page, 2 with Advanced and 3 with Booking. Boxes not named keep the form's
        // defaults, so an empty list tests those defaults.
        QTest::addColumn<QList<CourseTick>>("ticks");
        QTest::addColumn<QString>("code");
        // Lines the report holds: the title block, the criteria lines, the empty line and the
        // heading, and a row where it shows how a row is written.
        QTest::addColumn<QStringList>("lines");
        // Names the stored file with the whole report. The lines above it need to quote only the
        // telling part, with "..." standing where rows are passed over.
        QTest::addColumn<QString>("expected");
        using C = CCourseSelectMainPage;
        using A = CCourseSelectAdvancedPage;
        using B = CCourseSelectBookingPage;
        const QStringList title = TitleBlock(QStringLiteral("Course Diary"));
        // The start date's column is two wider than its title: a date prints whole.
        const QString heading = QStringLiteral(
            "#C#Start Date  ,Course Code                                  ,Description                      "
            "                                                ,Status        ,Duration   ,End Date   "
            ",Administration,"
            "Delegates,Minimum Places,Maximum Places,");
        // Every status and type but the course "Postponed"; the second course of 10/01/2025
        // without its date.
        QTest::newRow("defaults")
            << QList<CourseTick>{} << QString()
            << title +
                   QStringList{
                       "",
                       heading,
                       "#L#01/12/1999|EXCEL|Excel 100%|Completed|~0.50|05/01/2000|External|~2|~4|~10|",
                       "...",
                       "#L#10/01/2025|FIRST AID|First Aid|Scheduled|~2.00|11/01/2025|Internal|~3|~2|~10|",
                       "#L#¬10/01/2025|O'NEIL|Quote's "
                       "Conference|Scheduled|~1.50|10/01/2025|External|~0|~0|~0|"}
            << "course-diary-all.rpt";
        // The ticks clear what is not wanted, and the criteria lines name what is left: clearing
        // External gives "Internal Courses Only". The lines come as type, status, administration,
        // whatever order the ticks were made in.
        QTest::newRow("internal, standard, scheduled")
            << QList<CourseTick>{{0, C::IDC_EXTERNAL, false},
                                 {2, A::IDC_CONFERENCE, false},
                                 {2, A::IDC_AD_HOC, false},
                                 {2, A::IDC_CANCELLED, false},
                                 {2, A::IDC_COMPLETED, false}}
            << QString()
            << title + QStringList{"#E#Standard Courses Only", "#E#Scheduled Courses Only",
                                   "#E#Internal Courses Only", "", heading}
            << "course-diary-internal.rpt";
        // The reverse of the row above: with Standard and Scheduled cleared, two types and two
        // statuses remain, so this row covers the wording that joins two choices with "and".
        QTest::newRow("external conferences and ad hoc, completed and cancelled")
            << QList<CourseTick>{{0, C::IDC_INTERNAL, false},
                                 {2, A::IDC_STANDARD, false},
                                 {2, A::IDC_SCHEDULED, false}}
            << QString()
            << title + QStringList{"#E#Ad Hoc Courses and Conferences Only",
                                   "#E#Cancelled and Completed Courses Only", "#E#External Courses Only", "",
                                   heading}
            << "course-diary-external.rpt";
        // Left out with Other clear: every course of minimum 0, over-booked or not.
        QTest::newRow("over- and under-booked only")
            << QList<CourseTick>{{3, B::IDC_OTHER, false}} << QString()
            << title + QStringList{"#E#Excluding Courses Within Min/Max Limits", "", heading}
            << "course-diary-no-other.rpt";
        // Maximum 0, minimum 2, three delegates: written whatever the choices.
        QTest::newRow("other only, zero limits excluded")
            << QList<CourseTick>{{3, B::IDC_OVER_BOOKED, false},
                                 {3, B::IDC_UNDER_BOOKED, false},
                                 {3, B::IDC_ZERO_MAXIMUM, true},
                                 {3, B::IDC_ZERO_MINIMUM, true}}
            << QString()
            << title + QStringList{"#E#Excluding Over-booked and Under-booked Courses",
                                   "#E#Excluding Courses with Zero Minimum/Maximum Places", "", heading}
            << "course-diary-other.rpt";
        // A quote in a typed code matches the course, and the code is matched whole.
        QTest::newRow("code with a quote")
            << QList<CourseTick>{} << "O'NEIL"
            << title + QStringList{"#E#Course Codes Matching: O'NEIL", "", heading}
            << "course-diary-code.rpt";
        // The fixture has a course FIRST AID, as the defaults row shows, so a match on the
        // beginning of the code would list it here. The criteria line is printed all the same.
        QTest::newRow("a code is matched whole, not as a prefix")
            << QList<CourseTick>{} << "FIRST"
            << title + QStringList{"#E#Course Codes Matching: FIRST", "", heading}
            << "course-diary-no-course.rpt";
    }
    void reportFile()
    {
        QFETCH(QList<CourseTick>, ticks);
        QFETCH(QString, code);
        QFETCH(QStringList, lines);
        QFETCH(QString, expected);
        auto view = openDiary();
        tickCourseCriteria(*view, ticks);
        // The text is typed rather than picked, so it need not be one of the combo's entries. Rows
        // without a code leave it blank, and then no code line is expected among the criteria.
        view->m_mainPage.GetDlgItem<QComboBox>(CCourseSelectMainPage::IDC_CODE)->setEditText(code);
        // Moves the controls' values into the view and runs the checks on them, so it has to come
        // after the last change to a control and before the report is made.
        QVERIFY(view->UpdateData(true));
        QVERIFY(f->messages.isEmpty());
        const QString text = ReportText(*view);
        // The quoted lines go first, so a wrong title, criteria line or heading shows up by itself
        // before the whole text is compared.
        VERIFY_REPORT_LINES(text, lines);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("training/expected/") + expected);
    }

    // Courses starting between the dates, both included, by their start alone; the dates
    // set on the Date page still apply once the user is back on Main.
    void dateRange()
    {
        auto view = openDiary();
        view->m_pSheet->SetActivePage(&view->m_datePage);
        // The choice of a range is made before its two dates are filled in, the order in which a
        // user would work down the page.
        view->m_datePage.GetDlgItem<QAbstractButton>(CCourseSelectDatePage::IDC_BETWEEN)->click();
        view->m_datePage.GetDlgItem<CMaskedEdit>(CCourseSelectDatePage::IDC_FROM)
            ->SetData(QStringLiteral("01/01/2000"));
        view->m_datePage.GetDlgItem<CMaskedEdit>(CCourseSelectDatePage::IDC_TO)
            ->SetData(QStringLiteral("31/03/2000"));
        // The way back to Main comes before the values are read, so the dates have to survive
        // leaving their page. The result is checked because a page change can be refused.
        QVERIFY(view->m_pSheet->SetActivePage(&view->m_mainPage));
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        VERIFY_REPORT_LINES(text,
                            TitleBlock(QStringLiteral("Course Diary")) +
                                QStringList{"#E#Start Date: 01/01/2000", "#E#End Date: 31/03/2000", ""});
        // EXCEL in the defaults row above shows why the start alone matters: it runs from
        // 01/12/1999 to 05/01/2000, so it reaches into this range but starts before it and does
        // not belong in the report.
        COMPARE_WITH_EXPECTED(text, QStringLiteral("training/expected/course-diary-2000.rpt"));
    }

    // A criterion that leaves nothing to find is refused on every road to the report, with
    // its page on show and the focus on its control.
    void refusals_data()
    {
        QTest::addColumn<QList<CourseTick>>("ticks");
        // The page is numbered as in the ticks, and the focus is the id of a control on that page.
        // The ids are cast to int below because the type streamed into a row must match the type
        // of its column.
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("focus");
        QTest::addColumn<QString>("message");
        using C = CCourseSelectMainPage;
        using A = CCourseSelectAdvancedPage;
        using B = CCourseSelectBookingPage;
        // Either box alone would be enough, so both are cleared. The focus is expected on
        // Internal, the first one the message names.
        QTest::newRow("no administration")
            << QList<CourseTick>{{0, C::IDC_INTERNAL, false}, {0, C::IDC_EXTERNAL, false}} << 0
            << int(C::IDC_INTERNAL) << "You must include either Internal or External courses, or both.";
        QTest::newRow("no type") << QList<CourseTick>{{2, A::IDC_STANDARD, false},
                                                      {2, A::IDC_CONFERENCE, false},
                                                      {2, A::IDC_AD_HOC, false}}
                                 << 2 << int(A::IDC_STANDARD)
                                 << "You must include either Standard, Conference or Ad-hoc courses.";
        QTest::newRow("no status") << QList<CourseTick>{{2, A::IDC_SCHEDULED, false},
                                                        {2, A::IDC_CANCELLED, false},
                                                        {2, A::IDC_COMPLETED, false}}
                                   << 2 << int(A::IDC_SCHEDULED)
                                   << "You must include either Scheduled, Cancelled or Completed courses.";
        // The focus belongs on Under-booked, although both the message and the ticks begin with
        // Over-booked.
        QTest::newRow("no booking level")
            << QList<CourseTick>{{3, B::IDC_OVER_BOOKED, false},
                                 {3, B::IDC_UNDER_BOOKED, false},
                                 {3, B::IDC_OTHER, false}}
            << 3 << int(B::IDC_UNDER_BOOKED)
            << "You must include either Over-booked, Under-booked or other courses.";
    }
    void refusals()
    {
        QFETCH(QList<CourseTick>, ticks);
        QFETCH(int, page);
        QFETCH(int, focus);
        QFETCH(QString, message);
        // Each road gets its own view, so the page and focus left by the first refusal cannot make
        // the second one pass.
        for (const char* road : {"Print", "Show"}) {
            auto view = openDiary();
            tickCourseCriteria(*view, ticks);
            // No row expects page 1, only 0, 2 or 3, so the form itself must turn to the page at
            // fault for the check below to pass.
            view->m_pSheet->SetActivePage(1);
            // Cleared after the form is set up, so that only what the chosen road reports is
            // counted.
            f->messages.clear();
            // A marker in the static criteria: a refused Show must stop before it stores anything
            // there, and the last check of the loop looks for this text.
            CCourseDiaryView::s_Criteria.m_CourseCode = QStringLiteral("untouched");
            if (QLatin1String(road) == QLatin1String("Show"))
                view->OnShow();
            else
                view->OnFilePrintPreview();
            // Comparing whole lists also proves that the message came once and that no second one
            // followed.
            QCOMPARE(f->messages, QStringList{message});
            QCOMPARE(view->m_pSheet->GetActivePage(), coursePage(*view, page));
            QCOMPARE(view->focusWidget(), coursePage(*view, page)->GetDlgItem(focus));
            QCOMPARE(CCourseDiaryView::s_Criteria.m_CourseCode, QStringLiteral("untouched"));
        }
        // The refusals have left their messages in the shared fixture, and other cases expect to
        // find the list empty.
        f->messages.clear();
    }

    // Show hands every value to the diary list.
    void showHandsTheCriteria()
    {
        auto view = openDiary();
        // One box is set and another cleared, so that a change in either direction has to reach
        // the diary. The boxes left alone are checked below as well.
        tickCourseCriteria(*view, {{3, CCourseSelectBookingPage::IDC_ZERO_MINIMUM, true},
                                   {2, CCourseSelectAdvancedPage::IDC_CANCELLED, false}});
        view->m_mainPage.GetDlgItem<QComboBox>(CCourseSelectMainPage::IDC_CODE)
            ->setEditText(QStringLiteral("FORK"));
        view->OnShow();
        const CCourseDiaryCriteria& c = CCourseDiaryView::s_Criteria;
        QCOMPARE(c.m_CourseCode, QStringLiteral("FORK"));
        QVERIFY(c.m_ExcludeZeroMinimum && !c.m_ExcludeZeroMaximum);
        QVERIFY(!c.m_IncludeCancelled && c.m_IncludeScheduled && c.m_IncludeCompleted);
        // Statement returns its text and fills the vector with the values that go with it, so both
        // have to be compared.
        std::vector<QVariant> shown;
        std::vector<QVariant> reported;
        // Comparing the statements covers the criteria not checked by name above, as far as they
        // affect what is selected.
        QCOMPARE(c.Statement(shown), view->Criteria().Statement(reported));
        QCOMPARE(shown, reported);
        // The criteria would otherwise outlive this view and carry the code FORK into whatever
        // uses the diary next.
        CCourseDiaryView::s_Criteria = CCourseDiaryCriteria();
    }

    // The course delegates' Main page: free selection with three pages, or pinned to the
    // course it was given with Main alone; the check box moves between the two and keeps
    // the order Main, Date, Advanced.
    void courseDelegatesMainPage_data()
    {
        // The column is a long, hence the L on the numbers below: QtTest insists that the streamed
        // type matches the column's.
        QTest::addColumn<long>("course");
        QTest::addColumn<QString>("label");
        QTest::newRow("opened from the menu") << 0L << "None";
        QTest::newRow("opened from a course") << 3L << "FORK - 31/03/2025";
        QTest::newRow("a course deleted since") << 99L << "None";
    }
    void courseDelegatesMainPage()
    {
        QFETCH(long, course);
        QFETCH(QString, label);
        // The pages go before the sheet, as in a report view.
        QWidget host;
        // Locals are destroyed in reverse order, so the pages declared below go first, then the
        // sheet, then the host widget.
        auto sheetOwner = std::make_unique<CReportSheet>(QStringLiteral("Criteria"), &host);
        CReportSheet& sheet = *sheetOwner;
        CCourseDelegatesMainPage main;
        CCourseSelectDatePage date;
        CCourseSelectAdvancedPage advanced;
        // The order of these three calls is the order the captions are compared with later.
        sheet.AddPage(&main);
        sheet.AddPage(&date);
        sheet.AddPage(&advanced);
        // These are the pages that leave the sheet while Main is pinned to a course and return
        // with free selection. They and the course are given before the sheet is created, so its
        // first display already has the right pages.
        main.SetFreeSelectionPages({&date, &advanced});
        main.SetInitialCourse(course);
        f->messages.clear();
        sheet.CreateInView();
        host.show();
        // Taken from the label and not from the number: 3 is pinned, 0 is not, and neither is 99,
        // whose course no longer exists.
        const bool pinned = label != QLatin1String("None");
        QCOMPARE(main.GetDlgItemText(CCourseDelegatesMainPage::IDC_COURSE_LABEL), label);
        QCOMPARE(main.GetDlgItem(CCourseDelegatesMainPage::IDC_CURRENT_COURSE)->isEnabled(), pinned);
        QCOMPARE(main.IsDlgButtonChecked(CCourseDelegatesMainPage::IDC_CURRENT_COURSE) != 0, pinned);
        const QStringList all{"Main", "Date", "Advanced"};
        QCOMPARE(pageCaptions(sheet), pinned ? QStringList{"Main"} : all);
        // The fields for choosing courses work the opposite way to the check box: they are open
        // only when no single course is fixed.
        for (int id : {CCourseDelegatesMainPage::IDC_CODE, CCourseDelegatesMainPage::IDC_DESCRIPTION,
                       CCourseDelegatesMainPage::IDC_INTERNAL, CCourseDelegatesMainPage::IDC_EXTERNAL})
            QCOMPARE(main.GetDlgItem(id)->isEnabled(), !pinned);
        // Only a pinned page has the check box enabled, and click() does nothing on a disabled
        // button. The first click frees the selection, the second pins it again.
        if (pinned) {
            auto* current = main.GetDlgItem<QAbstractButton>(CCourseDelegatesMainPage::IDC_CURRENT_COURSE);
            current->click();
            QCOMPARE(pageCaptions(sheet), all);
            QVERIFY(main.GetDlgItem(CCourseDelegatesMainPage::IDC_CODE)->isEnabled());
            // Read without a call to UpdateData, so the click itself must have brought the member
            // up to date.
            QVERIFY(!main.m_bCurrentCourse);
            current->click();
            QCOMPARE(pageCaptions(sheet), QStringList{"Main"});
            QVERIFY(main.m_bCurrentCourse);
        }
        // The combos offer every diaried code.
        QVERIFY(main.GetDlgItem<QComboBox>(CCourseDelegatesMainPage::IDC_CODE)
                    ->findText(QStringLiteral("O'NEIL")) >= 0);
        // Nothing may have been reported since the list was cleared, not even for the deleted
        // course.
        QVERIFY(f->messages.isEmpty());
    }
};

PERSONNEL_TEST(RepCourseDiaryTest)
#include "tst_RepCourseDiary.moc"
