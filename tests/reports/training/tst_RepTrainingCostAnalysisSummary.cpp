#include "RepTrainingCostAnalysisSummary.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"
#include "TrainingReportCourses.h"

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
        // The title block, the criteria, the empty line and the heading; rows, group sums and
        // the grand total after its empty line.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("expected");
        const QString blanks35(35, QLatin1Char(' '));
        const QString total = QStringLiteral("Total Cost          ,");
        const QStringList head = TitleBlock(QStringLiteral("Training Cost Analysis Summary Report")) +
                                 QStringList{"#E#Start Date: 01/01/2025", "#E#End Date: 31/12/2025"};
        QTest::newRow("by analysis code 1")
            << false << false
            << head + QStringList{"#E#Grouped by Analysis Code 1",
                                  "",
                                  "#C#Analysis Code 1" + blanks35 + "," + total,
                                  "#L#|~100.00|",
                                  "#L#A1|~175.25|",
                                  "#L#B'2|~-10.40|",
                                  "",
                                  "#O#|>264.85|"}
            << "costs-code1.rpt";
        // The code 1 on the first row of its group alone; each group's sum between rules.
        QTest::newRow("by code 1 broken down by code 2")
            << false << true
            << head +
                   QStringList{"#E#Grouped by Analysis Code 1",
                               "#E#Breakdown by Analysis Code 2",
                               "",
                               "#C#Analysis Code 1" + blanks35 + ",Analysis Code 2" + blanks35 + "," + total,
                               "#L#|X|~70.00|",
                               "#L#||~30.00|",
                               "#O#||<100.00|",
                               "#L#A1|X|~125.00|",
                               "#L#|Y|~50.25|",
                               "#O#||<175.25|",
                               "...",
                               "#O#||<-10.40|",
                               "",
                               "#O#||>264.85|"}
            << "costs-breakdown.rpt";
        // Access's order on both engines: the NULL code first, then the codes in order.
        const QStringList byCode2 =
            head + QStringList{"#E#Grouped by Analysis Code 2",
                               "",
                               "#C#Analysis Code 2" + QString(30, QLatin1Char(' ')) + "," + total,
                               "#L#|~30.00|",
                               "#L#X|~174.50|",
                               "...",
                               "",
                               "#O#|>264.85|"};
        QTest::newRow("by analysis code 2: NULL code first") << true << false << byCode2 << "costs-code2.rpt";
        QTest::newRow("breakdown ticked, then code 2: no breakdown")
            << true << true << byCode2 << "costs-code2.rpt";
    }
    void reportFile()
    {
        QFETCH(bool, byCode2);
        QFETCH(bool, breakdown);
        QFETCH(QStringList, lines);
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
        const QString text = ReportText(*view);
        VERIFY_REPORT_LINES(text, lines);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("training/expected/") + expected);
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
