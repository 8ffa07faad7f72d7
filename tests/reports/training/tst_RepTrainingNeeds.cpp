/*
 * Runs the training needs window with one set of criteria per data row and compares the report's
 * text with stored files. A row goes from the employee page to the date page, if a date is wanted,
 * and then to the advanced page with its two tick boxes, before UpdateData reads the controls and
 * the text is taken. neitherKind uses the same opener but clears the one ticked box and follows
 * each road that reportRoads lists. The company is made once and shared, so its message list is
 * cleared before each check.
 */
#include "CourseCriteriaTicks.h"
#include "MaskedEdit.h"
#include "RepTrainingNeeds.h"
#include "ReportCompany.h"
#include "TestMain.h"
#include "TrainingReportCourses.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

// The training needs report of the fixture's needs under a table of criteria, and the
// refusal of neither completed nor outstanding needs on every road to the report.
class RepTrainingNeedsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

    // The number must be set before the window opens and is withdrawn right after, as later
    // windows share the same application object.
    std::unique_ptr<CRepTrainingNeeds> openNeeds(long employee = 0)
    {
        f->app->SetPendingNumber(int(employee));
        auto view = f->open<CRepTrainingNeeds>(QStringLiteral("Training Needs Report"));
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
        // True chooses the blank department, the only one these rows use.
        QTest::addColumn<bool>("by");
        QTest::addColumn<bool>("leavers");
        // Three cases in one column: empty leaves the date page alone, a date chooses up to that
        // date, and a single space chooses up to with the date left empty.
        QTest::addColumn<QString>("upTo");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<bool>("outstanding");
        // The title block, the criteria and the heading right under them (a Status column
        // when both kinds are shown); the first rows.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("expected");
        const QStringList title = TitleBlock(QStringLiteral("Training Needs Report"));
        const QString heading = QStringLiteral("#M#|Employee ID  ,|Employee Name                        "
                                               ",|Training Need                                        ,"
                                               "|Course Code             ,|Target Date    ,");
        // Follows the heading in the rows where completed and outstanding are both true; with one
        // kind alone the criteria carry an "Only" line instead.
        const QString status = QStringLiteral("|Status            ,");
        // A need without a target date first; a leaver's need left out.
        QTest::newRow("defaults: outstanding needs")
            << 0L << false << false << "" << false << true
            << title + QStringList{"#E#Outstanding Needs Only", heading, "#L#~1|Smith, John|Driving|||",
                                   "#L#¬1|¬Smith, John|First aid cover|FIRST AID|30/06/2025|"}
            << "needs-outstanding.rpt";
        QTest::newRow("both kinds of the current employee")
            << 1L << false << false << "" << true << true
            << title + QStringList{"#E#Employee: 1 - Smith, John", heading + status,
                                   "#L#~1|Smith, John|Driving|||Outstanding|",
                                   "#L#¬1|¬Smith, John|Excel skills|EXCEL|31/01/2025|Completed|"}
            << "needs-current.rpt";
        QTest::newRow("completed up to a date, with leavers")
            << 0L << false << true << "30/06/2025" << true << false
            << title + QStringList{"#E#Needs With Target Date Up To: 30/06/2025", "#E#Completed Needs Only",
                                   "#E#Including Leavers", heading,
                                   "#L#~1|Smith, John|Excel skills|EXCEL|31/01/2025|"}
            << "needs-completed.rpt";
        QTest::newRow("blank department")
            << 0L << true << false << "" << true << true
            << title + QStringList{"#E#Department: <<BLANK>>", "#E#Location: <<ALL>>", heading + status}
            << "needs-blank.rpt";
        // An empty limit leaves no trace in the criteria: the heading comes straight after the
        // titles.
        QTest::newRow("up to an empty date: every need")
            << 0L << false << false << " " << true << true << title + QStringList{heading + status}
            << "needs-both.rpt";
    }
    void reportFile()
    {
        QFETCH(long, employee);
        QFETCH(bool, by);
        QFETCH(bool, leavers);
        QFETCH(QString, upTo);
        QFETCH(bool, completed);
        QFETCH(bool, outstanding);
        QFETCH(QStringList, lines);
        QFETCH(QString, expected);
        auto view = openNeeds(employee);
        CCourseSelectEmpPage& page = view->m_employeePage;
        if (by) {
            clickPageButton(page, CCourseSelectEmpPage::IDC_BY);
            auto* departments = page.GetDlgItem<QComboBox>(CCourseSelectEmpPage::IDC_DEPARTMENT);
            departments->setCurrentIndex(departments->findText(QStringLiteral("<<BLANK>>")));
        }
        if (leavers)
            clickPageButton(page, CCourseSelectEmpPage::IDC_INCLUDE_LEAVERS);
        if (!upTo.isEmpty()) {
            view->m_pSheet->SetActivePage(&view->m_datePage);
            clickPageButton(view->m_datePage, CTrainingNeedDatePage::IDC_UP_TO);
            // trimmed turns the single space into an empty date; isEmpty above was false for it,
            // so the up to choice has been clicked by now.
            view->m_datePage.GetDlgItem<CMaskedEdit>(CTrainingNeedDatePage::IDC_TARGET_DATE)
                ->SetData(upTo.trimmed());
        }
        view->m_pSheet->SetActivePage(&view->m_advancedPage);
        auto* completedBox =
            view->m_advancedPage.GetDlgItem<QAbstractButton>(CTrainingNeedAdvancedPage::IDC_COMPLETED);
        auto* outstandingBox =
            view->m_advancedPage.GetDlgItem<QAbstractButton>(CTrainingNeedAdvancedPage::IDC_OUTSTANDING);
        // A click toggles the box, so it is sent only when the state differs. In the first row
        // completed is false and outstanding true, as the window opens, and neither box is
        // clicked.
        if (completedBox->isChecked() != completed)
            completedBox->click();
        if (outstandingBox->isChecked() != outstanding)
            outstandingBox->click();
        f->messages.clear();
        QVERIFY(view->UpdateData(true));
        QVERIFY(f->messages.isEmpty());
        const QString text = ReportText(*view);
        VERIFY_REPORT_LINES(text, lines);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("training/expected/") + expected);
    }

    void neitherKind()
    {
        for (const auto& [road, run] : reportRoads()) {
            auto view = openNeeds();
            view->m_pSheet->SetActivePage(&view->m_advancedPage);
            // The window opens with outstanding ticked and completed not, so this one click leaves
            // neither.
            clickPageButton(view->m_advancedPage, CTrainingNeedAdvancedPage::IDC_OUTSTANDING);
            // Leaving the advanced page gives the page check below its meaning: the refusal itself
            // has to bring that page forward again.
            view->m_pSheet->SetActivePage(0);
            f->messages.clear();
            (view.get()->*run)();
            // The whole list is compared, so a second message would fail too; road names the way
            // in that failed.
            QVERIFY2(f->messages ==
                         QStringList{"You must include either Completed or Outstanding training needs."},
                     road);
            QCOMPARE(view->m_pSheet->GetActivePage(), &view->m_advancedPage);
            QCOMPARE(view->focusWidget(),
                     view->m_advancedPage.GetDlgItem(CTrainingNeedAdvancedPage::IDC_COMPLETED));
        }
        // The company outlives this test, so the last refusal is not left in its messages.
        f->messages.clear();
    }
};

PERSONNEL_TEST(RepTrainingNeedsTest)
#include "tst_RepTrainingNeeds.moc"
