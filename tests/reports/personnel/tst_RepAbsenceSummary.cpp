#include "RepAbsenceSummary.h"
#include "RepAbsenceSummaryReason.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"

#include <QTest>

using namespace ReportCriteria;

// The two absence summaries of the fixture company under each level, breakdown and leavers
// choice, against the expected report files (the same on every database).
class RepAbsenceSummaryTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

private slots:
    void initTestCase() { f = std::make_unique<ReportCompany>(); }
    void cleanupTestCase() { f.reset(); }

    void summary_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("breakdown");
        QTest::addColumn<bool>("leavers");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("expected");
        QTest::newRow("company") << 0 << false << false << "11/01/2025"
                                 << "abssum-company.rpt";
        QTest::newRow("departments: NULL and empty codes one blank line")
            << 1 << false << false << "11/01/2025"
            << "abssum-dept.rpt";
        QTest::newRow("locations with leavers") << 2 << false << true << "11/01/2025"
                                                << "abssum-loc-leavers.rpt";
        QTest::newRow("company by reasons") << 0 << true << false << "11/01/2025"
                                            << "abssum-company-reasons.rpt";
        QTest::newRow("departments by reasons") << 1 << true << false << "11/01/2025"
                                                << "abssum-dept-reasons.rpt";
        QTest::newRow("locations by reasons with leavers") << 2 << true << true << "11/01/2025"
                                                           << "abssum-loc-reasons-leavers.rpt";
        QTest::newRow("a period without absences") << 1 << false << false << "01/01/2020"
                                                   << "abssum-empty.rpt";
    }
    void summary()
    {
        QFETCH(int, level);
        QFETCH(bool, breakdown);
        QFETCH(bool, leavers);
        QFETCH(QString, start);
        QFETCH(QString, expected);
        auto view = f->open<CRepAbsenceSummary>(QStringLiteral("Absence Summary Report"));
        view->CheckRadioButton(CReportView::IDC_LEVEL_COMPANY, CReportView::IDC_LEVEL_COMPANY + 2,
                               CReportView::IDC_LEVEL_COMPANY + level);
        tick(*view, CRepAbsenceSummary::IDC_BREAKDOWN, breakdown);
        tick(*view, CRepAbsenceSummary::IDC_INCLUDE_LEAVERS, leavers);
        period(*view, start,
               start == QLatin1String("01/01/2020") ? QStringLiteral("31/12/2020")
                                                    : QStringLiteral("31/12/2025"));
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("personnel/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    void byReason_data()
    {
        QTest::addColumn<int>("breakdown");
        QTest::addColumn<bool>("leavers");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no breakdown") << 0 << false << "absreason-none.rpt";
        QTest::newRow("by department: blank codes one line per reason") << 1 << false << "absreason-dept.rpt";
        QTest::newRow("by location with leavers") << 2 << true << "absreason-loc-leavers.rpt";
    }
    void byReason()
    {
        QFETCH(int, breakdown);
        QFETCH(bool, leavers);
        QFETCH(QString, expected);
        auto view = f->open<CRepAbsenceSummaryReason>(QStringLiteral("Absence Summary by Reason"));
        view->CheckRadioButton(CRepAbsenceSummaryReason::IDC_BREAKDOWN_NONE,
                               CRepAbsenceSummaryReason::IDC_BREAKDOWN_NONE + 2,
                               CRepAbsenceSummaryReason::IDC_BREAKDOWN_NONE + breakdown);
        tick(*view, CRepAbsenceSummaryReason::IDC_INCLUDE_LEAVERS, leavers);
        period(*view, QStringLiteral("11/01/2025"), QStringLiteral("31/12/2025"));
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("personnel/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }
};

PERSONNEL_TEST(RepAbsenceSummaryTest)
#include "tst_RepAbsenceSummary.moc"
