/*
 * Drives the course booking report through its criteria form and checks the text it yields, the
 * booking status rule and the refusal of empty criteria. One company is built for the whole class
 * and shared by the tests, while each data row opens its own form on it. Ticks are given as page
 * index, control id and wanted state; they must be set before UpdateData(true), and the report
 * text is taken after that. Messages collect in the shared company, so a test that looks at them
 * clears the list first.
 */
#include "CourseCriteriaTicks.h"
#include "RepCourseBooking.h"
#include "ReportCompany.h"
#include "TestMain.h"
#include "TrainingReportCourses.h"

#include <QComboBox>
#include <QTest>

// The course booking report of the fixture's courses under a table of criteria, its
// booking status and filter, and the checks that every road to the report passes.
class RepCourseBookingTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

    // The caller owns the form and must let it go before cleanupTestCase destroys the company it
    // was opened on. The tests do so by keeping it in a local variable.
    std::unique_ptr<CRepCourseBooking> openBooking()
    {
        auto view = f->open<CRepCourseBooking>(QStringLiteral("Course Booking Report"));
        view->show();
        return view;
    }

private slots:
    // Runs once, before the first row of the first test. The rows share these courses, so a test
    // that changed them would alter the expected files of the tests after it.
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddTrainingReportCourses(*f);
    }
    void cleanupTestCase() { f.reset(); }

    void reportFile_data()
    {
        // QtTest matches the streamed values to the columns by position and checks their types, so
        // a column added here needs a value at the same place in each row.
        QTest::addColumn<QList<CourseTick>>("ticks");
        // The title block, the criteria lines, the empty line and the heading, and a row.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("expected");
        using A = CCourseSelectAdvancedPage;
        using B = CCourseSelectBookingPage;
        const QStringList title = TitleBlock(QStringLiteral("Course Booking Report"));
        // The padding is part of the expected text: a changed column width or title in the report
        // makes this heading differ.
        const QString heading = QStringLiteral("#C#Date              ,Code                                   "
                                               "   ,Description                          "
                                               "                                          ,Minimum Places "
                                               ",Maximum Places ,Places Booked ,Status     "
                                               "                 ,");
        // Scheduled places alone are booked, also on the completed and the cancelled course.
        QTest::newRow("defaults") << QList<CourseTick>{}
                                  << title +
                                         QStringList{"", heading,
                                                     "#L#01/12/1999|EXCEL|Excel 100%|~4|~10|~1|Under-booked|",
                                                     "...",
                                                     "#L#¬10/01/2025|O'NEIL|Quote's Conference|~0|~0|~0||"}
                                  << "course-booking-all.rpt";
        // Unticking two of the three booking levels leaves only the over-booked courses, and the
        // criteria line names the two left out. FORK stays with 4 places booked against a maximum
        // of 2.
        QTest::newRow("over-booked only")
            << QList<CourseTick>{{3, B::IDC_UNDER_BOOKED, false}, {3, B::IDC_OTHER, false}}
            << title + QStringList{"#E#Excluding Under-booked Courses and Courses Within Min/Max Limits", "",
                                   heading, "#L#31/03/2025|FORK|Forklift|~1|~2|~4|Over-booked|"}
            << "course-booking-over.rpt";
        // With Scheduled unticked, the two statuses left are named in a criteria line that comes
        // before the booking one. No course row is listed here; the courses are checked through
        // the expected file.
        QTest::newRow("other only, completed and cancelled courses")
            << QList<CourseTick>{{3, B::IDC_UNDER_BOOKED, false},
                                 {3, B::IDC_OVER_BOOKED, false},
                                 {2, A::IDC_SCHEDULED, false}}
            << title + QStringList{"#E#Cancelled and Completed Courses Only",
                                   "#E#Excluding Over-booked and Under-booked Courses", "", heading}
            << "course-booking-other.rpt";
    }
    // The listed lines pin the parts a reader should see in the test itself, and the comparison
    // with the expected file covers the whole text.
    void reportFile()
    {
        QFETCH(QList<CourseTick>, ticks);
        QFETCH(QStringList, lines);
        QFETCH(QString, expected);
        auto view = openBooking();
        tickCourseCriteria(*view, ticks);
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        VERIFY_REPORT_LINES(text, lines);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("training/expected/") + expected);
    }

    void bookingStatus_data()
    {
        QTest::addColumn<int>("booked");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("keptBy"); // the choices that keep it: O over, U under, T other
        // 12 is above the maximum of 10, so the course has the status and passes the filter only
        // while over-booked courses are included.
        QTest::newRow("12 of 4-10") << 12 << 4 << 10 << "Over-booked"
                                    << "O";
        // 2 is below the minimum of 4.
        QTest::newRow("2 of 4-10") << 2 << 4 << 10 << "Under-booked"
                                   << "U";
        // 5 lies between 4 and 10: the status is empty and the course counts as other.
        QTest::newRow("5 of 4-10") << 5 << 4 << 10 << ""
                                   << "T";
        // Status and filter part ways here: with both limits 0 the status stays empty, yet 3
        // places exceed a maximum of 0 and the filter treats the course as over-booked. Neither
        // result can be worked out from the other.
        QTest::newRow("3 of 0-0: no status, yet over") << 3 << 0 << 0 << ""
                                                       << "O";
        // Nothing booked against zero limits is neither over nor under, so the course falls to
        // other.
        QTest::newRow("none of 0-0") << 0 << 0 << 0 << ""
                                     << "T";
        // A maximum of 0 does not mean unlimited: with a minimum of 2 set, 3 booked places are
        // over-booked in the status as well as in the filter.
        QTest::newRow("3 of 2-0") << 3 << 2 << 0 << "Over-booked"
                                  << "O";
    }
    void bookingStatus()
    {
        QFETCH(int, booked);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(QString, status);
        QFETCH(QString, keptBy);
        QCOMPARE(CRepCourseBooking::BookingStatus(booked, minimum, maximum), status);
        // Sets exactly one of the three choices on each pass. As keptBy holds a single letter,
        // each row proves that one choice keeps the course and that the other two drop it.
        for (const QChar choice : {QLatin1Char('O'), QLatin1Char('U'), QLatin1Char('T')}) {
            CCourseDiaryCriteria only;
            only.m_IncludeOverBooked = choice == QLatin1Char('O');
            only.m_IncludeUnderBooked = choice == QLatin1Char('U');
            only.m_IncludeOther = choice == QLatin1Char('T');
            QCOMPARE(CRepCourseBooking::Kept(only, booked, minimum, maximum), keptBy.contains(choice));
        }
    }

    // Print, Export and the File menu's print and preview all refuse criteria that leave
    // nothing to find, before anything is asked or written.
    void refusals_data()
    {
        QTest::addColumn<QList<CourseTick>>("ticks");
        QTest::addColumn<int>("page");
        // The ids are cast to int in the rows because QtTest compares the streamed type with the
        // column's type and does not convert it.
        QTest::addColumn<int>("focus");
        QTest::addColumn<QString>("message");
        using C = CCourseSelectMainPage;
        using A = CCourseSelectAdvancedPage;
        using B = CCourseSelectBookingPage;
        QTest::newRow("no administration")
            << QList<CourseTick>{{0, C::IDC_INTERNAL, false}, {0, C::IDC_EXTERNAL, false}} << 0
            << int(C::IDC_INTERNAL) << "You must include either Internal or External courses, or both.";
        QTest::newRow("no type") << QList<CourseTick>{{2, A::IDC_STANDARD, false},
                                                      {2, A::IDC_CONFERENCE, false},
                                                      {2, A::IDC_AD_HOC, false}}
                                 << 2 << int(A::IDC_STANDARD)
                                 << "You must include either Standard, Conference, or Ad-hoc courses.";
        QTest::newRow("no status") << QList<CourseTick>{{2, A::IDC_SCHEDULED, false},
                                                        {2, A::IDC_CANCELLED, false},
                                                        {2, A::IDC_COMPLETED, false}}
                                   << 2 << int(A::IDC_SCHEDULED)
                                   << "You must include either Scheduled, Cancelled, or Completed courses.";
        // The focus goes to Under-booked here, although Over-booked is the first box cleared.
        QTest::newRow("no booking level")
            << QList<CourseTick>{{3, B::IDC_OVER_BOOKED, false},
                                 {3, B::IDC_UNDER_BOOKED, false},
                                 {3, B::IDC_OTHER, false}}
            << 3 << int(B::IDC_UNDER_BOOKED)
            << "You must include either Over-booked, Under-booked, or other courses.";
    }
    void refusals()
    {
        QFETCH(QList<CourseTick>, ticks);
        QFETCH(int, page);
        QFETCH(int, focus);
        QFETCH(QString, message);
        for (const auto& [road, run] : reportRoads()) {
            // A new form for each road, so that the page and focus left by one refusal cannot
            // satisfy the checks of the next.
            auto view = openBooking();
            tickCourseCriteria(*view, ticks);
            // Page 1 is the target of none of the rows (0, 2 and 3), so the page check passes only
            // if the refusal itself turns to the faulty page.
            view->m_pSheet->SetActivePage(1);
            f->messages.clear();
            (view.get()->*run)();
            // Comparing the whole list also fails on a second message. The road's name is printed
            // to show which of them failed.
            QVERIFY2(f->messages == QStringList{message}, road);
            QCOMPARE(view->m_pSheet->GetActivePage(), coursePage(*view, page));
            QCOMPARE(view->focusWidget(), coursePage(*view, page)->GetDlgItem(focus));
        }
        f->messages.clear();
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a source file
// and not in a header.
PERSONNEL_TEST(RepCourseBookingTest)
#include "tst_RepCourseBooking.moc"
