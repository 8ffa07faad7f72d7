#include "RepTrainingCostAnalysisSummary.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"

#include <QAbstractButton>
#include <QTest>

using namespace ReportCriteria;

// The training cost analysis summary of the fixture company for 2025 by each grouping,
// against the expected report files (the same on every database: NULL codes first, groups
// in code order).
class RepTrainingCostAnalysisSummaryTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

private slots:
    void initTestCase() { f = std::make_unique<ReportCompany>(); }
    void cleanupTestCase() { f.reset(); }

    void reportFile_data()
    {
        QTest::addColumn<bool>("byCode2");
        QTest::addColumn<bool>("breakdown");
        QTest::addColumn<QString>("expected");
        QTest::newRow("by analysis code 1") << false << false << "costs-code1.rpt";
        QTest::newRow("by code 1 broken down by code 2") << false << true << "costs-breakdown.rpt";
        // Access's order on both engines: the NULL code first, then the codes in order.
        QTest::newRow("by analysis code 2: NULL code first") << true << false << "costs-code2.rpt";
        QTest::newRow("breakdown ticked, then code 2: no breakdown") << true << true << "costs-code2.rpt";
    }
    void reportFile()
    {
        QFETCH(bool, byCode2);
        QFETCH(bool, breakdown);
        QFETCH(QString, expected);
        auto view =
            f->open<CRepTrainingCostAnalysisSummary>(QStringLiteral("Training Cost Analysis Summary Report"));
        tick(*view, CRepTrainingCostAnalysisSummary::IDC_BREAKDOWN, breakdown);
        if (byCode2) {
            view->GetDlgItem<QAbstractButton>(CRepTrainingCostAnalysisSummary::IDC_GROUP_BY_CODE2)->click();
            QVERIFY(!view->GetDlgItem<QWidget>(CRepTrainingCostAnalysisSummary::IDC_BREAKDOWN)->isEnabled());
            QCOMPARE(view->IsDlgButtonChecked(CRepTrainingCostAnalysisSummary::IDC_BREAKDOWN) != 0,
                     breakdown);
        }
        period(*view, QStringLiteral("01/01/2025"), QStringLiteral("31/12/2025"));
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("training/expected/") + expected);
    }

    // No cost in the period: the header and a grand total of 0.00.
    void nothingInThePeriod()
    {
        auto view =
            f->open<CRepTrainingCostAnalysisSummary>(QStringLiteral("Training Cost Analysis Summary Report"));
        period(*view, QStringLiteral("01/01/2020"), QStringLiteral("31/12/2020"));
        QVERIFY(view->UpdateData(true));
        QVERIFY(ReportText(*view).endsWith(QStringLiteral("\n\n#O#|>0.00|\n")));
    }
};

PERSONNEL_TEST(RepTrainingCostAnalysisSummaryTest)
#include "tst_RepTrainingCostAnalysisSummary.moc"
