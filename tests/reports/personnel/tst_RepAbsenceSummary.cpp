/*
 * Runs two absence summaries over one shared company: one grouped by company, department or
 * location with an optional split by reason, the other grouped by reason with an optional split by
 * department or location. Each data function supplies the settings, the stored file name and some
 * lines written out by hand; its test function puts the settings into the controls, calls
 * UpdateData and compares the resulting text. Without leavers, both reports add up to 25.50 days
 * for 2025, so their figures can be checked against each other.
 */
#include "PersonnelFixture.h"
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
    // Made once for all rows of both tests. The tests set only controls of a newly opened view and
    // put no restriction on the company, so there is nothing to undo between rows.
    void initTestCase() { f = std::make_unique<ReportCompany>(); }
    void cleanupTestCase() { f.reset(); }

    // Beside the expected file, the lines as the report's layout gives them: the criteria,
    // the heading of the level, the subtotals and the company totals block.
    void summary_data()
    {
        // The values of a row must follow in this order and with these types, and QFETCH in
        // summary() has to name the same columns. The end date is no column, since summary()
        // derives it from start.
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("breakdown");
        QTest::addColumn<bool>("leavers");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("lines");
        const QStringList year{"#E#Start Date: 11/01/2025", "#E#End Date: 31/12/2025"};
        const QString byReason =
            QStringLiteral("#C#Reason                            ,Days            ,% of Company Total ,");
        // At company level without a breakdown there is no table: the heading is a single blank
        // column 79 characters wide, and the figure follows as one line of text.
        QTest::newRow("company") << 0 << false << false << "11/01/2025"
                                 << "abssum-company.rpt"
                                 << year + QStringList{"#E#Company Level", "",
                                                       QStringLiteral("#C#") + QString(79, QLatin1Char(' ')) +
                                                           QStringLiteral(","),
                                                       "#B#Number of Absence Days: 25.50|"};
        // Absences with a NULL and with an empty department code are added into one line; kept
        // apart, they would give two lines with the same label. The percentages are shares of the
        // company total: 18.00 / 25.50 = 70.59 and 4.50 / 25.50 = 17.65, which leaves 3.00 days
        // for the lines skipped by "...".
        QTest::newRow("departments: NULL and empty codes one blank line")
            << 1 << false << false << "11/01/2025"
            << "abssum-dept.rpt"
            << year + QStringList{
                          "#E#Department Level",
                          "",
                          "#C#Department                                ,Days           ,% of Total       ,",
                          "#L#<<BLANK>>|~18.00|~70.59|",
                          "#L#ADM - Administration|~4.50|~17.65|",
                          "...",
                          "",
                          "#O#Company Total|>25.50||"};
        QTest::newRow("locations with leavers")
            << 2 << false << true << "11/01/2025"
            << "abssum-loc-leavers.rpt"
            << year + QStringList{
                          "#E#Location Level", "#E#Including Leavers", "",
                          "#C#Location                                  ,Days           ,% of Total       ,"};
        // With reasons the company level does get a table, but its total line has an empty first
        // cell where the department table prints "Company Total".
        QTest::newRow("company by reasons")
            << 0 << true << false << "11/01/2025"
            << "abssum-company-reasons.rpt"
            << year + QStringList{"#E#Company Level", "#E#Broken Down by Reasons", "", byReason, "...",
                                  "#O#|>25.50||"};
        // The percentages stay shares of the company total within a department too: 16.00 days
        // without a reason are 62.75 and 2.00 days of SICK are 7.84, and the subtotal shows 18.00
        // and 70.59. The second line of a group repeats the department behind the hiding sign.
        // After the last subtotal, 1.00 here, come three empty lines and then the totals by reason
        // for the whole company.
        QTest::newRow("departments by reasons")
            << 1 << true << false << "11/01/2025"
            << "abssum-dept-reasons.rpt"
            << year + QStringList{"#E#Department Level",
                                  "#E#Broken Down by Reasons",
                                  "",
                                  "#C#Department                                                 ,Reason     "
                                  "                       ,Days            ,% of Company Total ,",
                                  "#L#<<BLANK>>||~16.00|~62.75|",
                                  "#L#\u00AC<<BLANK>>|SICK|~2.00|~7.84|",
                                  "#O#||<18.00|<70.59|",
                                  "",
                                  "#L#ADM - Administration|DENTIST|~1.50|~5.88|",
                                  "...",
                                  "#O#||<1.00|<3.92|",
                                  "",
                                  "",
                                  "",
                                  "#S#Company Totals",
                                  "",
                                  byReason,
                                  "...",
                                  "#O#|>25.50||"};
        // Sets both options at once to fix the order of their criteria lines: the level, then the
        // leavers, then the breakdown.
        QTest::newRow("locations by reasons with leavers")
            << 2 << true << true << "11/01/2025"
            << "abssum-loc-reasons-leavers.rpt"
            << year + QStringList{"#E#Location Level", "#E#Including Leavers", "#E#Broken Down by Reasons",
                                  "",
                                  "#C#Location                                                   ,Reason     "
                                  "                       ,Days            ,% of Company Total ,"};
        // No department line is printed when nothing falls in the period, only the heading and a
        // total of 0.00. The percentage cell of the total line is empty as in the other tables, so
        // a zero total is never divided by.
        QTest::newRow("a period without absences")
            << 1 << false << false << "01/01/2020"
            << "abssum-empty.rpt"
            << QStringList{"#E#Start Date: 01/01/2020",
                           "#E#End Date: 31/12/2020",
                           "#E#Department Level",
                           "",
                           "#C#Department                                ,Days           ,% of Total       ,",
                           "",
                           "#O#Company Total|>0.00||"};
    }
    void summary()
    {
        QFETCH(int, level);
        QFETCH(bool, breakdown);
        QFETCH(bool, leavers);
        QFETCH(QString, start);
        QFETCH(QString, expected);
        QFETCH(QStringList, lines);
        auto view = f->open<CRepAbsenceSummary>(QStringLiteral("Absence Summary Report"));
        // The three level buttons need consecutive ids, because level is added to the first one: 0
        // is company, 1 department and 2 location.
        view->CheckRadioButton(CReportView::IDC_LEVEL_COMPANY, CReportView::IDC_LEVEL_COMPANY + 2,
                               CReportView::IDC_LEVEL_COMPANY + level);
        tick(*view, CRepAbsenceSummary::IDC_BREAKDOWN, breakdown);
        tick(*view, CRepAbsenceSummary::IDC_INCLUDE_LEAVERS, leavers);
        // Only the 2020 start gets an end in 2020. A new row with another start date would run to
        // 31/12/2025 unless this choice is extended.
        period(*view, start,
               start == QLatin1String("01/01/2020") ? QStringLiteral("31/12/2020")
                                                    : QStringLiteral("31/12/2025"));
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        VERIFY_REPORT_LINES(ReadableText(text), TitleBlock(QStringLiteral("Absence Summary Report")) + lines);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("personnel/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    // The groups are turned round here: the reason comes first and the department or location
    // splits it. These tables have no percentage columns, and the period is the same for all rows,
    // so it is set in byReason().
    void byReason_data()
    {
        QTest::addColumn<int>("breakdown");
        QTest::addColumn<bool>("leavers");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("lines");
        const QStringList year{"#E#Start Date: 11/01/2025", "#E#End Date: 31/12/2025"};
        // Absences without a reason come first with an empty cell, not with <<BLANK>> as a missing
        // department does. 16.00, 1.50 and the 7.00 days of SICK in the next row make 24.50, so
        // 1.00 day is left for other reasons.
        QTest::newRow("no breakdown")
            << 0 << false << "absreason-none.rpt"
            << year + QStringList{"",
                                  "#C#Reason                            ,Days            ,",
                                  "#L#|~16.00|",
                                  "#L#DENTIST|~1.50|",
                                  "...",
                                  "#O#Company Total|>25.50|",
                                  ""};
        // An empty first cell has two meanings here: in the 16.00 line the reason itself is empty,
        // while below SICK it means the same reason as above. The SICK subtotal is 2.00 + 3.00 +
        // 2.00 = 7.00. The totals by department at the end must agree with the department level of
        // the other summary, which also has 18.00 for blank codes.
        QTest::newRow("by department: blank codes one line per reason")
            << 1 << false << "absreason-dept.rpt"
            << year + QStringList{"#E#Broken Down by Department",
                                  "",
                                  "#C#Reason                            ,Department                          "
                                  "                       ,Days            ,",
                                  "#L#|<<BLANK>>|~16.00|",
                                  "#O#||<16.00|",
                                  "",
                                  "...",
                                  "#L#SICK|<<BLANK>>|~2.00|",
                                  "#L#|ADM - Administration|~3.00|",
                                  "#L#|PRD - Production|~2.00|",
                                  "#O#||<7.00|",
                                  "",
                                  "",
                                  "#S#Company Totals",
                                  "",
                                  "#C#Department                                ,Days           ,",
                                  "#L#<<BLANK>>|~18.00|",
                                  "...",
                                  "#O#Company Total|>25.50|",
                                  ""};
        // The leavers line comes before the breakdown line, and the closing totals follow the
        // chosen breakdown, so they are headed by location.
        QTest::newRow("by location with leavers")
            << 2 << true << "absreason-loc-leavers.rpt"
            << year + QStringList{"#E#Including Leavers",
                                  "#E#Broken Down by Location",
                                  "",
                                  "#C#Reason                            ,Location                            "
                                  "                       ,Days            ,",
                                  "...",
                                  "#S#Company Totals",
                                  "",
                                  "#C#Location                                  ,Days           ,"};
    }
    void byReason()
    {
        QFETCH(int, breakdown);
        QFETCH(bool, leavers);
        QFETCH(QString, expected);
        QFETCH(QStringList, lines);
        auto view = f->open<CRepAbsenceSummaryReason>(QStringLiteral("Absence Summary by Reason"));
        // Relies on consecutive ids in the same way as the levels in summary(): breakdown 0 is
        // none, 1 department and 2 location.
        view->CheckRadioButton(CRepAbsenceSummaryReason::IDC_BREAKDOWN_NONE,
                               CRepAbsenceSummaryReason::IDC_BREAKDOWN_NONE + 2,
                               CRepAbsenceSummaryReason::IDC_BREAKDOWN_NONE + breakdown);
        tick(*view, CRepAbsenceSummaryReason::IDC_INCLUDE_LEAVERS, leavers);
        period(*view, QStringLiteral("11/01/2025"), QStringLiteral("31/12/2025"));
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        VERIFY_REPORT_LINES(ReadableText(text),
                            TitleBlock(QStringLiteral("Absence Summary by Reason")) + lines);
        // Compares the whole text, so it also covers the lines that "..." passes over above.
        COMPARE_WITH_EXPECTED(text, QStringLiteral("personnel/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }
};

PERSONNEL_TEST(RepAbsenceSummaryTest)
#include "tst_RepAbsenceSummary.moc"
