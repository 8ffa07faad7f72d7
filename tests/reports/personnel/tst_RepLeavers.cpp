#include "PersonnelFixture.h"
#include "RepLeaver.h"
#include "RepLeaverSummary.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"

#include <QTest>

using namespace ReportCriteria;

// The leaver analysis and its summary of the fixture company for 2025 against the expected
// files (the same on every database).
class RepLeaversTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

private slots:
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddLeaverRows(*f);
    }
    void cleanupTestCase() { f.reset(); }
    void cleanup() { f->unrestrict(); }

    // Leavers of the period's first and last days are listed; one with a leaving date but
    // no leaver flag is not; the restricted user sees only his employees.
    void list_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("everyone") << "<<ALL>>"
                                  << "<<ALL>>" << false << "leaver-all.rpt";
        QTest::newRow("blank department: empty and NULL") << "<<BLANK>>"
                                                          << "<<ALL>>" << false << "leaver-blank.rpt";
        QTest::newRow("a department with a quote") << "Q'A"
                                                   << "<<ALL>>" << false << "leaver-qa.rpt";
        QTest::newRow("a location") << "<<ALL>>"
                                    << "LDN" << false << "leaver-ldn.rpt";
        QTest::newRow("a restricted user") << "<<ALL>>"
                                           << "<<ALL>>" << true << "leaver-restricted.rpt";
    }
    void list()
    {
        QFETCH(QString, department);
        QFETCH(QString, location);
        QFETCH(bool, restricted);
        QFETCH(QString, expected);
        if (restricted)
            f->restrict();
        auto view = f->open<CRepLeaver>(QStringLiteral("Leaver Analysis Report"));
        choose(*view, CReportView::IDC_DEPARTMENT, department);
        choose(*view, CReportView::IDC_LOCATION, location);
        period(*view, QStringLiteral("01/01/2025"), QStringLiteral("31/12/2025"));
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("personnel/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    // The summary counts every leaver the user may see; empty and NULL codes and reasons are
    // one row each.
    void summary_data()
    {
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("expected");
        QTest::newRow("company") << false << 0 << "01/01/2025"
                                 << "31/12/2025"
                                 << "leaversum-company.rpt";
        QTest::newRow("departments") << false << 1 << "01/01/2025"
                                     << "31/12/2025"
                                     << "leaversum-dept.rpt";
        QTest::newRow("locations") << false << 2 << "01/01/2025"
                                   << "31/12/2025"
                                   << "leaversum-loc.rpt";
        QTest::newRow("nobody left") << false << 1 << "01/01/2024"
                                     << "31/12/2024"
                                     << "leaversum-none.rpt";
        QTest::newRow("a restricted user") << true << 1 << "01/01/2025"
                                           << "31/12/2025"
                                           << "leaversum-restricted.rpt";
    }
    void summary()
    {
        QFETCH(bool, restricted);
        QFETCH(int, level);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, expected);
        if (restricted)
            f->restrict();
        auto view = f->open<CRepLeaverSummary>(QStringLiteral("Leaver Analysis Summary Report"));
        view->CheckRadioButton(CReportView::IDC_LEVEL_COMPANY, CReportView::IDC_LEVEL_COMPANY + 2,
                               CReportView::IDC_LEVEL_COMPANY + level);
        period(*view, start, end);
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("personnel/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }
};

PERSONNEL_TEST(RepLeaversTest)
#include "tst_RepLeavers.moc"
