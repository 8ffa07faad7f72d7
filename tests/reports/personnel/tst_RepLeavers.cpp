/*
 * Checks the leaver analysis and its summary on one shared fixture company. The list is tested by
 * department, location and user restriction, the summary by level, period and restriction. Both
 * tests follow the same path: restrict the user if the row asks for it, open the view, set its
 * criteria, call UpdateData, then compare the text with the listed lines and the expected file.
 * The company is built once, and cleanup lifts the restriction after each row so that rows do not
 * affect one another.
 */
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
    // Runs once before the tests. The summary totals below, such as 6 leavers in 2025, are counts
    // over the rows added here, so another leaver in that year changes them as well as the
    // expected files.
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddLeaverRows(*f);
    }
    void cleanupTestCase() { f.reset(); }
    // Called after each data row, even when a failed check has returned early, so a restricted row
    // cannot limit the ones that follow.
    void cleanup() { f->unrestrict(); }

    // Leavers of the period's first and last days are listed; one with a leaving date but
    // no leaver flag is not; the restricted user sees only his employees.
    void list_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("lines");
        // The part of the report that does not depend on the department or location chosen: the
        // period, a blank line and the column heading. Each row puts its own criteria lines in
        // front of it.
        const QStringList rest{
            "#E#Start Date: 01/01/2025", "#E#End Date: 31/12/2025", "",
            "#C#Employee ID,Employee Name                    ,Start Date  ,Leaving Date,Leaving "
            "Reason            ,"};
        // Employee 13 left on 01/01/2025, the first day of the period, which shows that the start
        // date is included. Missing values print as empty cells: he has no leaving reason and
        // employee 16 has no start date. The reason O'DEATH brings a quote into the data as well.
        QTest::newRow("everyone") << "<<ALL>>"
                                  << "<<ALL>>" << false << "leaver-all.rpt"
                                  << QStringList{"#E#Department: <<ALL>>", "#E#Location: <<ALL>>"} + rest +
                                         QStringList{"#L#~13|First,Al|01/01/2020|01/01/2025||", "...",
                                                     "#L#~16|Quoted,Al||08/08/2025|O'DEATH|"};
        QTest::newRow("blank department: empty and NULL")
            << "<<BLANK>>"
            << "<<ALL>>" << false << "leaver-blank.rpt"
            << QStringList{"#E#Department: <<BLANK>>", "#E#Location: <<ALL>>"} + rest;
        // The quote is in the criterion itself here, not just in a leaver's data. The criteria
        // line shows the code followed by the department's name.
        QTest::newRow("a department with a quote")
            << "Q'A"
            << "<<ALL>>" << false << "leaver-qa.rpt"
            << QStringList{"#E#Department: Q'A - Quality 'A'", "#E#Location: <<ALL>>"} + rest;
        QTest::newRow("a location") << "<<ALL>>"
                                    << "LDN" << false << "leaver-ldn.rpt"
                                    << QStringList{"#E#Department: <<ALL>>", "#E#Location: LDN - London"} +
                                           rest;
        // The "..." stands for the department and location lines, which are left to the expected
        // file for a restricted user.
        QTest::newRow("a restricted user")
            << "<<ALL>>"
            << "<<ALL>>" << true << "leaver-restricted.rpt" << QStringList{"..."} + rest;
    }
    void list()
    {
        QFETCH(QString, department);
        QFETCH(QString, location);
        QFETCH(bool, restricted);
        QFETCH(QString, expected);
        QFETCH(QStringList, lines);
        // The user is restricted before the view is opened, so the view is set up and run under
        // the restriction.
        if (restricted)
            f->restrict();
        auto view = f->open<CRepLeaver>(QStringLiteral("Leaver Analysis Report"));
        choose(*view, CReportView::IDC_DEPARTMENT, department);
        choose(*view, CReportView::IDC_LOCATION, location);
        // The period is the same for each row and must match the dates in the rest lines of
        // list_data.
        period(*view, QStringLiteral("01/01/2025"), QStringLiteral("31/12/2025"));
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        VERIFY_REPORT_LINES(ReadableText(text), TitleBlock(QStringLiteral("Leaver Analysis Report")) + lines);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("personnel/expected/") + expected);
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
        QTest::addColumn<QStringList>("lines");
        const QStringList year{"#E#Start Date: 01/01/2025", "#E#End Date: 31/12/2025"};
        const QString reasons = QStringLiteral("#C#Leaving Reason               ,Number of Leavers ,");
        // The department level prints two tables, one by department and reason and one by reason
        // alone, so both headings are needed there. The company level has the second table only.
        const QString departments = QStringLiteral("#C#Department                                         "
                                                   ",Leaving Reason               ,Number of Leavers ,");
        // The reasons add up to the total: 3 blank, 1 O'DEATH and 2 RES make 6.
        QTest::newRow("company") << false << 0 << "01/01/2025"
                                 << "31/12/2025"
                                 << "leaversum-company.rpt"
                                 << year + QStringList{
                                               "#E#Company Level", "",           reasons,  "#L#<<BLANK>>|~3|",
                                               "#L#O'DEATH|~1|",   "#L#RES|~2|", "#O#|>6|"};
        // A department's name is printed on its first row and left empty on the next, so the row
        // starting with an empty cell belongs to ADM. The blank reason agrees between the tables:
        // 2 without a department and 1 in ADM give the 3 under Company Totals. The rows shown hold
        // 4 of the 6 leavers, so the first "..." covers the other 2.
        QTest::newRow("departments") << false << 1 << "01/01/2025"
                                     << "31/12/2025"
                                     << "leaversum-dept.rpt"
                                     << year + QStringList{"#E#Department Level",
                                                           "",
                                                           departments,
                                                           "#L#<<BLANK>>|<<BLANK>>|~2|",
                                                           "#L#ADM - Administration|<<BLANK>>|~1|",
                                                           "#L#|RES|~1|",
                                                           "...",
                                                           "",
                                                           "#S#Company Totals",
                                                           "",
                                                           reasons,
                                                           "#L#<<BLANK>>|~3|",
                                                           "...",
                                                           "#O#|>6|"};
        QTest::newRow("locations")
            << false << 2 << "01/01/2025"
            << "31/12/2025"
            << "leaversum-loc.rpt"
            << year + QStringList{"#E#Location Level", "",
                                  "#C#Location                                           ,Leaving "
                                  "Reason               ,Number of Leavers ,"};
        // A period without leavers still prints both headings and the Company Totals title. The
        // total is a plain 0, directly under the heading.
        QTest::newRow("nobody left") << false << 1 << "01/01/2024"
                                     << "31/12/2024"
                                     << "leaversum-none.rpt"
                                     << QStringList{"#E#Start Date: 01/01/2024",
                                                    "#E#End Date: 31/12/2024",
                                                    "#E#Department Level",
                                                    "",
                                                    departments,
                                                    "",
                                                    "#S#Company Totals",
                                                    "",
                                                    reasons,
                                                    "#O#|>0|"};
        // Lists no more than the period, the level and the heading. The counts a restricted user
        // gets are checked through the expected file.
        QTest::newRow("a restricted user")
            << true << 1 << "01/01/2025"
            << "31/12/2025"
            << "leaversum-restricted.rpt" << year + QStringList{"#E#Department Level", "", departments};
    }
    void summary()
    {
        QFETCH(bool, restricted);
        QFETCH(int, level);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, expected);
        QFETCH(QStringList, lines);
        if (restricted)
            f->restrict();
        auto view = f->open<CRepLeaverSummary>(QStringLiteral("Leaver Analysis Summary Report"));
        // The level is added to the id of the company button: 0 company, 1 department, 2 location.
        // This works while the three ids are consecutive.
        view->CheckRadioButton(CReportView::IDC_LEVEL_COMPANY, CReportView::IDC_LEVEL_COMPANY + 2,
                               CReportView::IDC_LEVEL_COMPANY + level);
        // Unlike in list(), the period comes from the row, because one case needs a year in which
        // nobody left.
        period(*view, start, end);
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        VERIFY_REPORT_LINES(ReadableText(text),
                            TitleBlock(QStringLiteral("Leaver Analysis Summary Report")) + lines);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("personnel/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }
};

// The moc file is included after the class because Q_OBJECT is used in a source file: the
// generated code needs the full class definition above it.
PERSONNEL_TEST(RepLeaversTest)
#include "tst_RepLeavers.moc"
