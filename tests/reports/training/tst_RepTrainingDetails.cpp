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

void chooseOnPage(CPropertyPage& page, int id, const QString& text)
{
    auto* combo = page.GetDlgItem<QComboBox>(id);
    QVERIFY(combo);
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
        QTest::addColumn<QString>("expected");
        using E = CCourseSelectEmpPage;
        // A leaver's places are left out; places in employee and date order.
        QTest::newRow("every employee") << 0L << int(E::IDC_ALL_EMPLOYEES) << "" << false << ""
                                        << "details-all.rpt";
        QTest::newRow("with leavers") << 0L << int(E::IDC_ALL_EMPLOYEES) << "" << true << ""
                                      << "details-leavers.rpt";
        // Opened for the leaver: his places, in course order.
        QTest::newRow("the current employee") << 4L << int(E::IDC_CURRENT_EMPLOYEE) << "" << false << ""
                                              << "details-current.rpt";
        QTest::newRow("one department") << 0L << int(E::IDC_BY) << "ADM" << false << ""
                                        << "details-adm.rpt";
        QTest::newRow("blank department") << 0L << int(E::IDC_BY) << "<<BLANK>>" << false << ""
                                          << "details-blank.rpt";
        // "_" typed matches itself: A_B and not AXB.
        QTest::newRow("a code prefix with an underscore")
            << 0L << int(E::IDC_ALL_EMPLOYEES) << "" << true << "A_"
            << "details-underscore.rpt";
    }
    void reportFile()
    {
        QFETCH(long, employee);
        QFETCH(int, choice);
        QFETCH(QString, department);
        QFETCH(bool, leavers);
        QFETCH(QString, code);
        QFETCH(QString, expected);
        auto view = openDetails(employee);
        CCourseSelectEmpPage& page = view->m_employeePage;
        if (choice != page.CheckedChoice())
            clickPageButton(page, choice);
        if (!department.isEmpty())
            chooseOnPage(page, CCourseSelectEmpPage::IDC_DEPARTMENT, department);
        if (leavers)
            clickPageButton(page, CCourseSelectEmpPage::IDC_INCLUDE_LEAVERS);
        view->m_pSheet->SetActivePage(&view->m_mainPage);
        view->m_mainPage.GetDlgItem<QComboBox>(CCourseSelectMainPage::IDC_CODE)->setEditText(code);
        f->messages.clear();
        QVERIFY(view->UpdateData(true));
        QVERIFY(f->messages.isEmpty());
        COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("training/expected/") + expected);
        // The typed code stays as typed.
        QCOMPARE(view->m_mainPage.m_strCourseCode, code);
    }

    // Print, Export and the File menu's print and preview all refuse criteria that leave
    // nothing to find.
    void refusals_data()
    {
        QTest::addColumn<int>("page"); // 1 Main, 3 Advanced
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
        refusedOnEveryRoad(
            *f, [this] { return openDetails(); }, page, cleared, focus, message, 0);
    }
};

PERSONNEL_TEST(RepTrainingDetailsTest)
#include "tst_RepTrainingDetails.moc"
