#include "RepStandardCourses.h"
#include "RepStandardTrainingNeeds.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"
#include "TrainingReportCourses.h"

#include <QTest>

using namespace ReportCriteria;

// The standard courses and standard training needs reports of the fixture's catalogue,
// with and without the entries not in use; a need's course description from the
// catalogue, else from a diaried course, else none.
class RepStandardCatalogueTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

private slots:
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddTrainingReportCourses(*f);
    }
    void cleanupTestCase() { f.reset(); }

    void reportFile_data()
    {
        QTest::addColumn<bool>("needs");
        QTest::addColumn<bool>("notInUse");
        QTest::addColumn<QString>("expected");
        QTest::newRow("courses in use") << false << false << "standard-courses.rpt";
        QTest::newRow("every course") << false << true << "standard-courses-all.rpt";
        QTest::newRow("needs in use") << true << false << "standard-needs.rpt";
        QTest::newRow("every need") << true << true << "standard-needs-all.rpt";
    }
    void reportFile()
    {
        QFETCH(bool, needs);
        QFETCH(bool, notInUse);
        QFETCH(QString, expected);
        std::unique_ptr<CCatalogueReportView> view;
        if (needs)
            view = f->open<CRepStandardTrainingNeeds>(QStringLiteral("Standard Training Needs Report"));
        else
            view = f->open<CRepStandardCourses>(QStringLiteral("Standard Courses Report"));
        QVERIFY(!view->IsDlgButtonChecked(CCatalogueReportView::IDC_NOT_IN_USE));
        tick(*view, CCatalogueReportView::IDC_NOT_IN_USE, notInUse);
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("training/expected/") + expected);
    }

    void courseDescription_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::newRow("in the catalogue") << "FIRST AID"
                                          << "First Aid Standard";
        QTest::newRow("only diaried") << "POSTPONED"
                                      << "Other Status";
        QTest::newRow("nowhere") << "NOWHERE"
                                 << "";
        QTest::newRow("none") << ""
                              << "";
        QTest::newRow("a quote in the code") << "Q'CODE"
                                             << "Quoted Code";
        QTest::newRow("a quote diaried") << "O'NEIL"
                                         << "Quote's Conference";
    }
    void courseDescription()
    {
        QFETCH(QString, code);
        QFETCH(QString, description);
        f->messages.clear();
        QCOMPARE(CRepStandardTrainingNeeds::CourseDescription(code), description);
        QVERIFY(f->messages.isEmpty());
    }
};

PERSONNEL_TEST(RepStandardCatalogueTest)
#include "tst_RepStandardCatalogue.moc"
