/*
 * Checks the course delegates report: its text under typed and ticked criteria, the SQL statement
 * behind it, the form pinned to one course and the refusal of empty criteria. The course to pin is
 * handed over through a static call before the form is opened, which is why openDelegates sets it
 * each time, even to 0. A test then changes the controls, calls UpdateData(true) and only after
 * that reads the report text, the statement or the criteria lines. The company is shared by the
 * whole class, the forms are not.
 */
#include "CourseCriteriaTicks.h"
#include "MaskedEdit.h"
#include "RepCourseDelegates.h"
#include "ReportCompany.h"
#include "TestMain.h"
#include "TrainingReportCourses.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

namespace {

// Brings a box to the wanted state as a user would: its page is made active, then the box is
// clicked only if its state differs, since a click toggles it. Asking for a state it already has
// changes nothing. A failed QVERIFY marks the test as failed but returns from this helper alone,
// so the calling test runs on.
void tickDelegatesCriterion(CRepCourseDelegates& view, CPropertyPage& page, int id, bool on)
{
    view.m_pSheet->SetActivePage(&page);
    auto* button = page.GetDlgItem<QAbstractButton>(id);
    QVERIFY(button);
    if (button->isChecked() != on)
        button->click();
}

// Used for courses that have places. The spaces set the column widths and are compared as well.
const QString delegatesHeading =
    QStringLiteral("#C#Employee ID,Employee Name                    ,Status               ,");
// A course without places: one blank heading column and the line saying so.
const QString blankHeading = QStringLiteral("#C#") + QString(114, QLatin1Char(' ')) + QStringLiteral(",");
// Stands where the delegate rows would be, after the blank heading and an empty line.
const QString noDelegates = QStringLiteral("#L#No Delegates are booked on this course|");

} // namespace

// The course delegates report of the fixture's courses: free criteria (typed prefixes
// matched as typed), pinned to a course, and the checks on every road to the report.
class RepCourseDelegatesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

    // Opens a free form by default; a course id other than 0 pins the form to that course. The
    // caller owns the form, which must be gone before the company is.
    std::unique_ptr<CRepCourseDelegates> openDelegates(long pinned = 0)
    {
        // Has to come before the form is opened, because the form takes up the course while
        // opening. Passing 0 clears a course that an earlier call may have left.
        CRepCourseDelegates::SetInitialCourse(pinned);
        auto view = f->open<CRepCourseDelegates>(QStringLiteral("Course Delegates Report"));
        view->show();
        return view;
    }

private slots:
    // Built once for all the tests here, which only read the courses.
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddTrainingReportCourses(*f);
    }
    void cleanupTestCase() { f.reset(); }

    void reportFile_data()
    {
        // Code and description are typed into the main page's boxes; an empty text sets no
        // condition. The two flags after them each untick one box.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("internalOnly");
        QTest::addColumn<bool>("scheduledAndCompleted");
        // The title block, the criteria lines and course blocks: a course with places under
        // its heading, one without under its blank heading.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("expected");
        // Shared by the rows. Criteria lines, where there are some, follow it directly, before the
        // empty line that opens the courses.
        const QStringList title = TitleBlock(QStringLiteral("Course Delegates Report"));
        // Every course, the one of another status too; courses without places.
        QTest::newRow("defaults") << ""
                                  << "" << false << false
                                  << title + QStringList{"",
                                                         "#E#01/12/1999 - Completed",
                                                         "#E#EXCEL - Excel 100%",
                                                         "",
                                                         delegatesHeading,
                                                         "#L#~1|Smith, John|Completed|",
                                                         "...",
                                                         "",
                                                         "#E#31/03/2000 - Scheduled",
                                                         "#E#MARCH - March Course",
                                                         blankHeading,
                                                         "",
                                                         noDelegates}
                                  << "course-delegates-all.rpt";
        // The code is matched from its start, so F alone finds FIRST AID.
        QTest::newRow("a code prefix")
            << "F"
            << "" << false << false
            << title + QStringList{"", "#E#10/01/2025 - Scheduled", "#E#FIRST AID - First Aid", "",
                                   delegatesHeading}
            << "course-delegates-prefix.rpt";
        // "_" and "%" typed match themselves: A_B and not AXB.
        const QStringList underscore = title + QStringList{"",
                                                           "#E#02/09/2025 - Scheduled",
                                                           "#E#A_B - A_B% Course",
                                                           "",
                                                           delegatesHeading,
                                                           "#L#~5|Secret, Sam|Scheduled|"};
        // Taken as an SQL LIKE wildcard, the underscore would stand for any one character and let
        // AXB into the report.
        QTest::newRow("an underscore in the code")
            << "A_B"
            << "" << false << false << underscore << "course-delegates-underscore.rpt";
        // The same course found by its description, A_B% Course. Both rows share one expected
        // file, so an extra course let in by a wildcard would show as a difference.
        QTest::newRow("a percent sign in the description")
            << ""
            << "A_B%" << false << false << underscore << "course-delegates-underscore.rpt";
        // A single quote ends a string literal in SQL, so the typed text must not reach the
        // statement as it is. O'N is again a prefix, here of O'NEIL.
        QTest::newRow("a quote in the code")
            << "O'N"
            << "" << false << false << title + QStringList{"",
                                                           "#E#10/01/2025 - Scheduled",
                                                           "#E#O'NEIL - Quote's Conference",
                                                           blankHeading,
                                                           "",
                                                           noDelegates}
            << "course-delegates-quote.rpt";
        // Unticking Cancelled gives the status line and unticking External the administration
        // line, in that order. The first course is now MARCH of 31/03/2000, where the defaults
        // begin with EXCEL of 01/12/1999.
        QTest::newRow("internal, scheduled and completed")
            << ""
            << "" << true << true
            << title +
                   QStringList{"#E#Scheduled and Completed Courses", "#E#Internal Courses Only", "",
                               "#E#31/03/2000 - Scheduled",          "#E#MARCH - March Course",  blankHeading}
            << "course-delegates-internal.rpt";
    }
    void reportFile()
    {
        QFETCH(QString, code);
        QFETCH(QString, description);
        QFETCH(bool, internalOnly);
        QFETCH(bool, scheduledAndCompleted);
        QFETCH(QStringList, lines);
        QFETCH(QString, expected);
        auto view = openDelegates();
        // Only Cancelled is cleared; Scheduled and Completed stay ticked from the form's opening
        // state.
        if (scheduledAndCompleted)
            tickDelegatesCriterion(*view, view->m_advancedPage, CCourseSelectAdvancedPage::IDC_CANCELLED,
                                   false);
        if (internalOnly)
            tickDelegatesCriterion(*view, view->m_mainPage, CCourseDelegatesMainPage::IDC_EXTERNAL, false);
        // The ticks may have left the advanced page active, so the main page is brought back
        // before its boxes are filled.
        view->m_pSheet->SetActivePage(0);
        // setEditText types into the box without choosing a list entry, which is what makes a mere
        // prefix such as F possible.
        view->m_mainPage.GetDlgItem<QComboBox>(CCourseDelegatesMainPage::IDC_CODE)->setEditText(code);
        view->m_mainPage.GetDlgItem<QComboBox>(CCourseDelegatesMainPage::IDC_DESCRIPTION)
            ->setEditText(description);
        // Cleared just before UpdateData so that the check after it sees only what these criteria
        // caused: a typed prefix that is no full code must pass without a message.
        f->messages.clear();
        QVERIFY(view->UpdateData(true));
        QVERIFY(f->messages.isEmpty());
        const QString text = ReportText(*view);
        VERIFY_REPORT_LINES(text, lines);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("training/expected/") + expected);
    }

    void statement_data()
    {
        QTest::addColumn<bool>("scheduledAndCompleted");
        QTest::addColumn<QString>("sql");
        // With all three statuses ticked there must be no condition at all: a list of the three
        // would drop a course whose status is none of them.
        QTest::newRow("all: no condition")
            << false << "SELECT * FROM DiariedCourse ORDER BY StartDate, DiariedCourseID";
        // The text is compared exactly, so the order of the statuses counts too. Sorting by id
        // after the date gives courses of the same day a fixed order.
        QTest::newRow("scheduled and completed")
            << true
            << "SELECT * FROM DiariedCourse WHERE Status IN ('Completed', 'Scheduled') ORDER BY StartDate, "
               "DiariedCourseID";
    }
    void statement()
    {
        QFETCH(bool, scheduledAndCompleted);
        QFETCH(QString, sql);
        auto view = openDelegates();
        // In the first row the wanted state is ticked, which the box already has, so nothing is
        // clicked; in the second row the box is cleared.
        tickDelegatesCriterion(*view, view->m_advancedPage, CCourseSelectAdvancedPage::IDC_CANCELLED,
                               !scheduledAndCompleted);
        QVERIFY(view->UpdateData(true));
        QCOMPARE(view->CoursesSql(), sql);
        // Without restrictions the text is empty, and QString counts null and empty as equal. With
        // a restriction the line ends in a line break.
        QCOMPARE(view->CriteriaLines(),
                 scheduledAndCompleted ? QStringLiteral("#E#Scheduled and Completed Courses\n") : QString());
    }

    // Pinned by a course window: that course alone, whatever the other pages held; the
    // criteria lines still show them. The next window, from the main menu, starts free.
    void pinnedCourse()
    {
        {
            // Course 4 is the EXCEL course of 01/12/1999, as the expected lines show. The inner
            // block destroys this form before the next one is opened.
            auto view = openDelegates(4);
            // A pinned form keeps a single page, against three on a free one.
            QCOMPARE(view->m_pSheet->GetPageCount(), 1);
            QVERIFY(view->UpdateData(true));
            const QString text = ReportText(*view);
            VERIFY_REPORT_LINES(text,
                                TitleBlock(QStringLiteral("Course Delegates Report")) +
                                    QStringList{"", "#E#01/12/1999 - Completed", "#E#EXCEL - Excel 100%", "",
                                                delegatesHeading, "#L#~1|Smith, John|Completed|"});
            COMPARE_WITH_EXPECTED(text, QStringLiteral("training/expected/course-delegates-pinned.rpt"));
        }
        // Opened directly and not through openDelegates, which would set the course back to 0
        // itself. Only so does this prove that the first form used up the pinned course.
        auto view = f->open<CRepCourseDelegates>(QStringLiteral("Course Delegates Report"));
        QCOMPARE(view->m_pSheet->GetPageCount(), 3);
        QVERIFY(!view->m_mainPage.m_bCurrentCourse);
    }

    // Print, Export and the File menu's print and preview all refuse criteria that leave
    // nothing to find.
    void refusals_data()
    {
        QTest::addColumn<int>("page"); // 0 Main, 2 Advanced
        // The boxes to clear, all on the row's one page; the other pages keep their opening state,
        // so just one check can refuse.
        QTest::addColumn<QList<int>>("cleared");
        QTest::addColumn<int>("focus");
        QTest::addColumn<QString>("message");
        using C = CCourseDelegatesMainPage;
        using A = CCourseSelectAdvancedPage;
        // Clearing one of the two would be valid, as the internal courses of reportFile show; only
        // both together leave nothing to find.
        QTest::newRow("no administration")
            << 0 << QList<int>{C::IDC_INTERNAL, C::IDC_EXTERNAL} << int(C::IDC_INTERNAL)
            << "You must include either Internal or External courses, or both.";
        QTest::newRow("no type") << 2 << QList<int>{A::IDC_STANDARD, A::IDC_CONFERENCE, A::IDC_AD_HOC}
                                 << int(A::IDC_STANDARD)
                                 << "You must include either Standard, Conference, or Ad-hoc courses.";
        QTest::newRow("no status") << 2 << QList<int>{A::IDC_SCHEDULED, A::IDC_CANCELLED, A::IDC_COMPLETED}
                                   << int(A::IDC_SCHEDULED)
                                   << "You must include either Scheduled, Cancelled, or Completed courses.";
    }
    void refusals()
    {
        QFETCH(int, page);
        QFETCH(QList<int>, cleared);
        QFETCH(int, focus);
        QFETCH(QString, message);
        // The form is passed as a function that opens it, so the helper can make forms itself.
        // Each one comes from openDelegates with no course pinned and so has the advanced page the
        // rows need.
        refusedOnEveryRoad(
            *f, [this] { return openDelegates(); }, page, cleared, focus, message, 1);
    }
};

// The class with Q_OBJECT lives in this source file, so its moc output has to be included after
// it.
PERSONNEL_TEST(RepCourseDelegatesTest)
#include "tst_RepCourseDelegates.moc"
