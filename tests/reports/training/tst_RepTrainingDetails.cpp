/*
 * Drives the training details window through its criteria pages and compares the text of the
 * report it writes with stored files. One company, built before the first test, is shared by the
 * data rows, while openDetails gives each row a window of its own. reportFile sets the criteria
 * through the page controls, has UpdateData read them into the view and then checks the opening
 * lines and the full text. refusals instead hands the opener to a shared helper, along with the
 * boxes to clear, the message expected and the control that should hold the focus.
 */
#include "CourseCriteriaTicks.h"
#include "RepTrainingDetails.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"
#include "TrainingReportCourses.h"

#include <QComboBox>
#include <QTest>

using namespace ReportCriteria;

namespace {

// Picks an item by its text, so a row need not know its position in the list. A failed check
// returns from this function alone: the test is marked as failed, but the caller carries on.
void chooseOnPage(CPropertyPage& page, int id, const QString& text)
{
    auto* combo = page.GetDlgItem<QComboBox>(id);
    QVERIFY(combo);
    // findText gives -1 for a text the list lacks, and setCurrentIndex(-1) would quietly clear the
    // selection, hence the check between the two.
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
}

} // namespace

// The training details report of the fixture's places: every employee, the one the window
// was opened for, or a department and location; leavers; typed course prefixes; the checks
// on every road to the report.
class RepTrainingDetailsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

    // The employee's number is left with the application before the window opens and put back to 0
    // after, so that one row's employee cannot carry over to the next window.
    std::unique_ptr<CRepTrainingDetails> openDetails(long employee = 0)
    {
        f->app->SetPendingNumber(int(employee));
        auto view = f->open<CRepTrainingDetails>(QStringLiteral("Training Details Report"));
        f->app->SetPendingNumber(0);
        view->show();
        return view;
    }

private slots:
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddTrainingReportCourses(*f);
    }
    void cleanupTestCase() { f.reset(); }

    void reportFile_data()
    {
        QTest::addColumn<long>("employee");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("department");
        QTest::addColumn<bool>("leavers");
        QTest::addColumn<QString>("code");
        // The title block, the criteria and the heading right under them; the first rows.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("expected");
        using E = CCourseSelectEmpPage;
        const QStringList title = TitleBlock(QStringLiteral("Training Details Report"));
        const QString heading = QStringLiteral(
            "#M#|Employee ID,|Employee Name                           ,|Start Date       ,"
            "|Course Code                 ,"
            "|Description                                                              ,|Status           ,"
            "|Training Provider                              ,");
        // An employee's id and name on his first row alone.
        const QStringList smith{"#L#~1|Smith, John|01/12/1999|EXCEL|Excel 100%|Completed||",
                                "#L#¬1|¬Smith, John|10/01/2025|FIRST AID|First Aid|Scheduled|Red Cross|"};
        // A leaver's places are left out; places in employee and date order.
        QTest::newRow("every employee") << 0L << int(E::IDC_ALL_EMPLOYEES) << "" << false << ""
                                        << title + QStringList{heading} + smith << "details-all.rpt";
        QTest::newRow("with leavers")
            << 0L << int(E::IDC_ALL_EMPLOYEES) << "" << true << ""
            << title + QStringList{"#E#Including Leavers", heading} + smith << "details-leavers.rpt";
        // Opened for the leaver: his places, in course order.
        QTest::newRow("the current employee")
            << 4L << int(E::IDC_CURRENT_EMPLOYEE) << "" << false << ""
            << title + QStringList{"#E#Employee: 4 - Leaver, Larry", heading,
                                   "#L#~4|Leaver, Larry|10/01/2025|FIRST AID|First Aid|Cancelled|Red Cross|"}
            << "details-current.rpt";
        // Only the department is chosen, so the location line shows <<ALL>>.
        QTest::newRow("one department")
            << 0L << int(E::IDC_BY) << "ADM" << false << ""
            << title + QStringList{"#E#Department: ADM - Administration", "#E#Location: <<ALL>>", heading} +
                   smith
            << "details-adm.rpt";
        // No places are listed here after the heading; the stored file settles what follows it.
        QTest::newRow("blank department")
            << 0L << int(E::IDC_BY) << "<<BLANK>>" << false << ""
            << title + QStringList{"#E#Department: <<BLANK>>", "#E#Location: <<ALL>>", heading}
            << "details-blank.rpt";
        // "_" typed matches itself: A_B and not AXB.
        QTest::newRow("a code prefix with an underscore")
            << 0L << int(E::IDC_ALL_EMPLOYEES) << "" << true << "A_"
            << title + QStringList{"#E#Course Codes Matching: A_", "#E#Including Leavers", heading,
                                   "#L#~5|Secret, Sam|02/09/2025|A_B|A_B% Course|Scheduled||"}
            << "details-underscore.rpt";
    }
    void reportFile()
    {
        QFETCH(long, employee);
        QFETCH(int, choice);
        QFETCH(QString, department);
        QFETCH(bool, leavers);
        QFETCH(QString, code);
        QFETCH(QStringList, lines);
        QFETCH(QString, expected);
        auto view = openDetails(employee);
        CCourseSelectEmpPage& page = view->m_employeePage;
        // The choice is clicked only if the page did not open with it already.
        if (choice != page.CheckedChoice())
            clickPageButton(page, choice);
        if (!department.isEmpty())
            chooseOnPage(page, CCourseSelectEmpPage::IDC_DEPARTMENT, department);
        if (leavers)
            clickPageButton(page, CCourseSelectEmpPage::IDC_INCLUDE_LEAVERS);
        view->m_pSheet->SetActivePage(&view->m_mainPage);
        // The code is typed, not picked, because a prefix such as A_ need not be an item of the
        // list.
        view->m_mainPage.GetDlgItem<QComboBox>(CCourseSelectMainPage::IDC_CODE)->setEditText(code);
        // Messages gathered while the window was being set up are dropped, so the check below
        // speaks for UpdateData alone.
        f->messages.clear();
        QVERIFY(view->UpdateData(true));
        QVERIFY(f->messages.isEmpty());
        const QString text = ReportText(*view);
        // The lines held in the row are checked before the whole text is compared with the file
        // that the row names.
        VERIFY_REPORT_LINES(text, lines);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("training/expected/") + expected);
        // The typed code stays as typed.
        QCOMPARE(view->m_mainPage.m_strCourseCode, code);
    }

    // Print, Export and the File menu's print and preview all refuse criteria that leave
    // nothing to find.
    void refusals_data()
    {
        QTest::addColumn<int>("page"); // 1 Main, 3 Advanced
        // Each row unticks the boxes of one group and expects the focus on the first of them, for
        // example IDC_INTERNAL once internal and external are both cleared.
        QTest::addColumn<QList<int>>("cleared");
        QTest::addColumn<int>("focus");
        QTest::addColumn<QString>("message");
        using C = CCourseSelectMainPage;
        using A = CCourseSelectAdvancedPage;
        QTest::newRow("no administration")
            << 1 << QList<int>{C::IDC_INTERNAL, C::IDC_EXTERNAL} << int(C::IDC_INTERNAL)
            << "You must include either Internal or External courses, or both.";
        QTest::newRow("no type") << 3 << QList<int>{A::IDC_STANDARD, A::IDC_CONFERENCE, A::IDC_AD_HOC}
                                 << int(A::IDC_STANDARD)
                                 << "You must include either Standard, Conference or Ad-hoc courses.";
        QTest::newRow("no status") << 3 << QList<int>{A::IDC_SCHEDULED, A::IDC_CANCELLED, A::IDC_COMPLETED}
                                   << int(A::IDC_SCHEDULED)
                                   << "You must include either Scheduled, Cancelled or Completed courses.";
    }
    void refusals()
    {
        QFETCH(int, page);
        QFETCH(QList<int>, cleared);
        QFETCH(int, focus);
        QFETCH(QString, message);
        // The helper gets a function that opens a window, not a window, so it can start afresh
        // whenever it needs to.
        refusedOnEveryRoad(
            *f, [this] { return openDetails(); }, page, cleared, focus, message, 0);
    }
};

// The Q_OBJECT class is defined in a .cpp file, so the file moc generates for it has to be
// included below the class, where its definition is known.
PERSONNEL_TEST(RepTrainingDetailsTest)
#include "tst_RepTrainingDetails.moc"
