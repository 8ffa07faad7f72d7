#include "EmployeeListsCompany.h"
#include "MaskedEdit.h"
#include "RepTurnover.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"

#include <QTest>

using namespace ReportCriteria;

// The staff turnover of the fixture company for periods around 2025 at each level, against
// the expected report files (the same on every database). Leavers on the first and last
// day of 2025 and the day before it, a starter on the last day, a leaver after the period.
class RepTurnoverTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

private slots:
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddEmployeeListRows(*f);
    }
    void cleanupTestCase() { f.reset(); }
    void cleanup() { f->messages.clear(); }

    void reportFile_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("expected");
        QTest::newRow("2025, company") << "01/01/2025"
                                       << "31/12/2025" << 0 << "turnover-company.rpt";
        QTest::newRow("2025, departments") << "01/01/2025"
                                           << "31/12/2025" << 1 << "turnover-dept.rpt";
        QTest::newRow("2025, locations") << "01/01/2025"
                                         << "31/12/2025" << 2 << "turnover-loc.rpt";
        // A day in from each edge: the first-day leaver is gone, the last-day leaver stays.
        QTest::newRow("a day in from each edge") << "02/01/2025"
                                                 << "30/12/2025" << 1 << "turnover-inner.rpt";
        QTest::newRow("nobody employed") << "01/01/1990"
                                         << "31/12/1990" << 1 << "turnover-empty.rpt";
    }
    void reportFile()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, level);
        QFETCH(QString, expected);
        auto view = f->open<CRepTurnover>(QStringLiteral("Staff Turnover Report"));
        period(*view, start, end);
        tick(*view, CReportView::IDC_LEVEL_COMPANY + level, true);
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("employees/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    // The page head, the level's rows and the company line as the report lays them out: at
    // company level the heading-less head goes straight to the company line.
    void layout_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("lines");
        const QStringList head{"#T#Fixture & Sons 100% Ltd", "#T#Staff Turnover Report", "",
                               "#E#Start Date: 01/01/2025", "#E#End Date: 31/12/2025"};
        const QStringList company{"#C#Number of Leavers  ,Number of Employees  ,Percentage Turnover ,",
                                  "#L#~4|~7|~57.14|"};
        QTest::newRow("company") << 0 << head + QStringList{"#E#Company Level", ""} + company;
        QTest::newRow("departments")
            << 1
            << head +
                   QStringList{
                       "#E#Department Level",
                       "",
                       "#C#Department                                                ,Number of Leavers ,"
                       "Number of Employees ,Percentage Turnover ,",
                       "...",
                       "#L#ADM - Administration|1|3|33.33|",
                       "#L#PRD - Production|1|2|50.00|",
                       "#L#Q'A - Quality 'A'|1|0||",
                       "",
                       "",
                       "#S#Company Totals",
                       ""} +
                   company;
        QTest::newRow("locations")
            << 2
            << head +
                   QStringList{
                       "#E#Location Level",
                       "",
                       "#C#Location                                                  ,Number of Leavers ,"
                       "Number of Employees ,Percentage Turnover ,",
                       "...",
                       "#L#LDN - London|3|3|100.00|",
                       "#L#MCR - Manchester|1|2|50.00|",
                       "",
                       "",
                       "#S#Company Totals",
                       ""} +
                   company;
    }
    void layout()
    {
        QFETCH(int, level);
        QFETCH(QStringList, lines);
        auto view = f->open<CRepTurnover>(QStringLiteral("Staff Turnover Report"));
        period(*view, QStringLiteral("01/01/2025"), QStringLiteral("31/12/2025"));
        tick(*view, CReportView::IDC_LEVEL_COMPANY + level, true);
        QVERIFY(view->UpdateData(true));
        VERIFY_REPORT_LINES(ReportText(*view), lines);
    }

    // The figures themselves, read by each row's condition value.
    void figures()
    {
        auto view = f->open<CRepTurnover>(QStringLiteral("Staff Turnover Report"));
        period(*view, QStringLiteral("01/01/2025"), QStringLiteral("31/12/2025"));
        QVERIFY(view->UpdateData(true));
        QList<CRepTurnover::Turnover> groups;
        QVERIFY(view->ReadTurnover(0, groups));
        QCOMPARE(groups.size(), 1);
        // Leavers: 4 (30 June), 20 (1 January), 21 (31 December), 23 (1 May). Employees:
        // 1, 3, 5, 6, 7, 8 and 9 (who left after the period); 2 started on its last day.
        QCOMPARE(groups[0].leavers, 4L);
        QCOMPARE(groups[0].employees, 7L);
        QVERIFY(view->ReadTurnover(1, groups));
        QStringList codes;
        for (const auto& group : groups)
            codes << QStringLiteral("%1:%2/%3").arg(group.code).arg(group.leavers).arg(group.employees);
        QCOMPARE(codes, (QStringList{":1/2", "ADM:1/3", "PRD:1/2", "Q'A:1/0"}));
    }

    // A period bound left empty is refused: no report is written with a date that is none.
    void emptyDateIsRefused_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("no start") << ""
                                  << "31/12/2025";
        QTest::newRow("no end") << "01/01/2025"
                                << "";
    }
    void emptyDateIsRefused()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        auto view = f->open<CRepTurnover>(QStringLiteral("Staff Turnover Report"));
        period(*view, start, end);
        QVERIFY(!view->UpdateData(true));
        QCOMPARE(f->messages, QStringList{"Invalid date."});
    }

    void endBeforeStartIsRefused()
    {
        auto view = f->open<CRepTurnover>(QStringLiteral("Staff Turnover Report"));
        period(*view, QStringLiteral("31/12/2025"), QStringLiteral("01/01/2025"));
        QVERIFY(!view->UpdateData(true));
        QCOMPARE(f->messages, QStringList{"Invalid date range."});
    }
};

PERSONNEL_TEST(RepTurnoverTest)
#include "tst_RepTurnover.moc"
