/*
 * Checks two holiday reports on one shared fixture company: a list by date and a list by employee.
 * Each has a data function whose rows give the criteria, the expected file and the lines to look
 * for, and a test function that opens the view, sets the controls, calls UpdateData and then reads
 * the text. The order matters, since the text has to reflect the criteria just entered. The
 * company is built once, while the user restriction that some rows switch on is lifted again after
 * each row.
 */
#include "PersonnelFixture.h"
#include "RepHolidayListDate.h"
#include "RepHolidayListEmployee.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"

#include <QTest>

using namespace ReportCriteria;

// The holiday lists of the fixture company against the expected files (the same on every
// database): by date over two weeks of March 2025 (weekends left out, a Friday-to-Monday
// holiday on both weekdays), and by employee over 2025.
class RepHolidayListTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

private slots:
    // Runs once before the tests. The attendance and holiday rows are added on top of the plain
    // company, and the expected files and totals depend on exactly this data, so a row added here
    // can change several of them.
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddAttendanceRows(*f);
        AddHolidayListRows(*f);
    }
    void cleanupTestCase() { f.reset(); }
    // QTest calls this after each data row, also when a check has failed and left the test early.
    // Lifting the restriction here rather than at the end of byDate keeps a failed restricted row
    // from limiting the rows after it.
    void cleanup() { f->unrestrict(); }

    // Beside the expected files, the lines as the reports' layouts give them: the criteria
    // block, the heading, a day's later rows without the date, each employee's subtotal and
    // the grand total.
    void byDate_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("lines");
        const QString heading = QStringLiteral("#C#Date                 ,Employee ID ,Employee Name          "
                                               "                                     ,");
        // The period is 10/03/2025, a Monday, to 23/03/2025, a Sunday. These lines follow the
        // department and location lines, which differ from row to row and so are listed there.
        const QStringList dates{"#E#Start Date: 10/03/2025", "#E#End Date: 23/03/2025", "", heading};
        QTest::newRow("everyone") << "<<ALL>>"
                                  << "10/03/2025"
                                  << "23/03/2025" << false << "holdate-all.rpt"
                                  << QStringList{"#E#Department: <<ALL>>", "#E#Location: <<ALL>>"} + dates +
                                         QStringList{"#L#11/03/2025|~6|Leap,Lily|", "...",
                                                     "#L#18/03/2025|~3|Blank,Betty|",
                                                     "#L#\u00AC18/03/2025|~5|Secret,Sam|"};
        QTest::newRow("blank department")
            << "<<BLANK>>"
            << "10/03/2025"
            << "23/03/2025" << false << "holdate-blank.rpt"
            << QStringList{"#E#Department: <<BLANK>>", "#E#Location: <<ALL>>"} + dates;
        // The leading "..." leaves the department and location lines of a restricted user to the
        // expected file. The dates and the heading must still follow as for anyone else.
        QTest::newRow("a restricted user")
            << "<<ALL>>"
            << "10/03/2025"
            << "23/03/2025" << true << "holdate-restricted.rpt" << QStringList{"..."} + dates;
        // 15/03/2025 and 16/03/2025 are a Saturday and a Sunday. The criteria and the heading are
        // still printed when the period has no weekday in it.
        QTest::newRow("a weekend alone") << "<<ALL>>"
                                         << "15/03/2025"
                                         << "16/03/2025" << false << "holdate-weekend.rpt"
                                         << QStringList{"#E#Department: <<ALL>>",
                                                        "#E#Location: <<ALL>>",
                                                        "#E#Start Date: 15/03/2025",
                                                        "#E#End Date: 16/03/2025",
                                                        "",
                                                        heading};
    }
    void byDate()
    {
        QFETCH(QString, department);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, restricted);
        QFETCH(QString, expected);
        QFETCH(QStringList, lines);
        // The restriction is in force before the view is opened, so both the opening of the view
        // and the report run as the restricted user.
        if (restricted)
            f->restrict();
        auto view = f->open<CRepHolidayListDate>(QStringLiteral("Holiday List by Date"));
        choose(*view, CReportView::IDC_DEPARTMENT, department);
        period(*view, start, end);
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        VERIFY_REPORT_LINES(ReadableText(text), TitleBlock(QStringLiteral("Holiday List by Date")) + lines);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("personnel/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    // Employee 1 has two current job rows: each holiday once. Employee 3 has no current job
    // row: listed with an empty post.
    void byEmployee_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<bool>("byName");
        QTest::addColumn<bool>("narrative");
        QTest::addColumn<bool>("leavers");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("lines");
        // Heading for the order by id. Sorting by name also swaps the first two columns, which is
        // why the name row below spells out a heading of its own.
        const QString byId = QStringLiteral("#C#Employee ID ,Employee Name                      ,Post        "
                                            "                ,Start Date     ,End Date "
                                            "      ,Days     ,");
        const QStringList quarter{"#E#Start Date: 01/01/2025", "#E#End Date: 31/03/2025"};
        // Siobhan's holiday from Friday 14/03/2025 to Monday 17/03/2025 counts 2.00 days, the
        // weekend left out. John's single day, 16/03/2025, is a Sunday and still counts 1.00, so a
        // day missing from the list by date can appear here.
        QTest::newRow("by id, one post of the current jobs")
            << "<<ALL>>" << false << false << false << "holemp-id.rpt"
            << QStringList{"#E#Department: <<ALL>>", "#E#Location: <<ALL>>"} + quarter +
                   QStringList{"",
                               byId,
                               "#L#~1|Smith,John|Supervisor|16/03/2025|16/03/2025|~1.00|",
                               "#O#|||||<1.00|",
                               "",
                               "#L#~2|O'Brien,Siobhan|Analyst|14/03/2025|17/03/2025|~2.00|",
                               "...",
                               "#O#||||Grand Total|>29.00|",
                               ""};
        QTest::newRow("by name with narratives and leavers")
            << "<<ALL>>" << true << true << true << "holemp-name-narrative.rpt"
            << QStringList{"#E#Department: <<ALL>>", "#E#Location: <<ALL>>"} + quarter +
                   QStringList{
                       "#E#Including Leavers",
                       "#E#Including Narrative",
                       "",
                       "#C#Employee Name                      ,Employee ID ,Post                        "
                       ",Start Date     ,End Date       ,Days     ,",
                       "#L#Blank,Betty|~3||18/03/2025|18/03/2025|~1.00|",
                       "#L#|^Line one|",
                       "#L#|^Line two|",
                       "",
                       "#O#|||||<1.00|",
                       "",
                       "#L#Leap,Lily|~6||02/01/2025|02/01/2025|~1.00|",
                       "",
                       "#L#\u00ACLeap,Lily|\u00AC~6|\u00AC|06/01/2025|06/01/2025|~1.00|",
                       ""};
        // The quote is in both the code and the name of the department, so the criteria must come
        // through it intact. The listed lines end with the heading.
        QTest::newRow("a department with a quote, nothing")
            << "Q'A" << false << false << false << "holemp-qa.rpt"
            << QStringList{"#E#Department: Q'A - Quality 'A'", "#E#Location: <<ALL>>"} + quarter +
                   QStringList{"", byId};
    }
    void byEmployee()
    {
        QFETCH(QString, department);
        QFETCH(bool, byName);
        QFETCH(bool, narrative);
        QFETCH(bool, leavers);
        QFETCH(QString, expected);
        QFETCH(QStringList, lines);
        auto view = f->open<CRepHolidayListEmployee>(QStringLiteral("Holiday List by Employee"));
        choose(*view, CReportView::IDC_DEPARTMENT, department);
        // The first two arguments are the ends of the button group and the third is the button to
        // set, so the two sort ids must be the ends of one range.
        view->CheckRadioButton(
            CRepHolidayListEmployee::IDC_SORT_BY_ID, CRepHolidayListEmployee::IDC_SORT_BY_NAME,
            byName ? CRepHolidayListEmployee::IDC_SORT_BY_NAME : CRepHolidayListEmployee::IDC_SORT_BY_ID);
        tick(*view, CRepHolidayListEmployee::IDC_INCLUDE_NARRATIVE, narrative);
        tick(*view, CRepHolidayListEmployee::IDC_INCLUDE_LEAVERS, leavers);
        // The period is fixed and not a data column. It must agree with the quarter lines in
        // byEmployee_data, which expect these same dates in the report.
        period(*view, QStringLiteral("01/01/2025"), QStringLiteral("31/03/2025"));
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        VERIFY_REPORT_LINES(ReadableText(text),
                            TitleBlock(QStringLiteral("Holiday List by Employee")) + lines);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("personnel/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }
};

PERSONNEL_TEST(RepHolidayListTest)
#include "tst_RepHolidayList.moc"
