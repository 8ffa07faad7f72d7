/*
 * Drives the absence analysis view through its controls and checks the text it produces against
 * lines written out here and against stored files. reportFile takes one data row at a time, sets
 * the criteria, calls UpdateData to read them in and then builds the text, while
 * exportKeepsRepeatedEmployee passes such a text on to the exporter line by line. The rows share
 * one ReportCompany, made once, so a restriction put on it for one row has to be lifted before the
 * next.
 */
#include "PersonnelFixture.h"
#include "RepAbs.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "ReportExport.h"
#include "TestMain.h"

#include <QTest>

using namespace ReportCriteria;

// The absence analysis of the fixture company for 11/01/2025 to 31/12/2025 under each
// criterion, against the expected report files (the same on every database).
class RepAbsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

private slots:
    void initTestCase() { f = std::make_unique<ReportCompany>(); }
    void cleanupTestCase() { f.reset(); }
    // Qt Test runs this after each data row, also when a QVERIFY has left the test function early.
    // Lifting the restriction at the end of reportFile instead would leave it in force after a
    // failed row.
    void cleanup() { f->unrestrict(); }

    // Beside the expected file, the lines as the report's layout gives them: the criteria
    // block with its empty lines, the heading, a row with its comment and the empty line
    // after it.
    void reportFile_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("leavers");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("lines");
        // Ends with a comma, so the leavers row can append its extra column "Leaver?," to the same
        // text.
        const QString heading = QStringLiteral("#C#Employee ID,Employee Name                    ,Start Date  "
                                               " ,End Date     ,Number Of Days,Absence "
                                               "Reason                ,Open  ,");
        const QStringList period{"#E#Start Date: 11/01/2025", "#E#End Date: 31/12/2025"};
        QTest::newRow("everyone")
            << "<<ALL>>"
            << "<<ALL>>"
            << "<<ALL>>" << false << false << "abs-all.rpt"
            << QStringList{"#E#Department: <<ALL>>", "#E#Location: <<ALL>>"} + period +
                   QStringList{"#E#Reason: <<ALL>>",
                               "",
                               heading,
                               "#L#~1|Smith,John|16/03/2025|18/03/2025|~3.00|SICK||",
                               "#L#|^Flu, 100% off|",
                               "",
                               "#L#\u00AC~1|\u00ACSmith,John|02/06/2025|02/06/2025|~0.50|DENTIST||"};
        QTest::newRow("a department")
            << "ADM"
            << "<<ALL>>"
            << "<<ALL>>" << false << false << "abs-adm.rpt"
            << QStringList{"#E#Department: ADM - Administration", "#E#Location: <<ALL>>"};
        // An unescaped quote would end a string literal early in a query, so the code Q'A has to
        // select its department and also print unchanged.
        QTest::newRow("a department with a quote")
            << "Q'A"
            << "<<ALL>>"
            << "<<ALL>>" << false << false << "abs-qa.rpt" << QStringList{"#E#Department: Q'A - Quality 'A'"};
        QTest::newRow("blank department: empty and NULL")
            << "<<BLANK>>"
            << "<<ALL>>"
            << "<<ALL>>" << false << false << "abs-blank.rpt" << QStringList{"#E#Department: <<BLANK>>"};
        QTest::newRow("a location") << "<<ALL>>"
                                    << "MCR"
                                    << "<<ALL>>" << false << false << "abs-mcr.rpt"
                                    << QStringList{"#E#Department: <<ALL>>", "#E#Location: MCR - Manchester"};
        // The leading "..." stands for the department and location lines. Ticking leavers adds a
        // criteria line after the reason and an eighth cell to the rows, "Yes" for employee 4,
        // behind the empty Open cell.
        QTest::newRow("leavers in") << "<<ALL>>"
                                    << "<<ALL>>"
                                    << "<<ALL>>" << true << false << "abs-leavers.rpt"
                                    << QStringList{"..."} + period +
                                           QStringList{
                                               "#E#Reason: <<ALL>>",
                                               "#E#Including Leavers",
                                               "",
                                               heading + QStringLiteral("Leaver?,"),
                                               "...",
                                               "#L#~4|Leaver,Larry|01/02/2025|01/02/2025|~1.00|SICK||Yes|"};
        QTest::newRow("a reason with a quote")
            << "<<ALL>>"
            << "<<ALL>>"
            << "O'TIME" << false << false << "abs-reason.rpt"
            << QStringList{"..."} + period + QStringList{"#E#Reason: O'TIME", "", heading};
        QTest::newRow("a restricted user") << "<<ALL>>"
                                           << "<<ALL>>"
                                           << "<<ALL>>" << true << true << "abs-restricted.rpt"
                                           << QStringList{"...", "#E#Including Leavers", ""};
    }
    void reportFile()
    {
        QFETCH(QString, department);
        QFETCH(QString, location);
        QFETCH(QString, reason);
        QFETCH(bool, leavers);
        QFETCH(bool, restricted);
        QFETCH(QString, expected);
        QFETCH(QStringList, lines);
        // Set before the view is opened, so that opening it, filling its lists and reading the
        // data all happen under the restriction.
        if (restricted)
            f->restrict();
        auto view = f->open<CRepAbs>(QStringLiteral("Absence Analysis Report"));
        choose(*view, CReportView::IDC_DEPARTMENT, department);
        choose(*view, CReportView::IDC_LOCATION, location);
        choose(*view, CRepAbs::IDC_REASON, reason);
        tick(*view, CRepAbs::IDC_INCLUDE_LEAVERS, leavers);
        period(*view, QStringLiteral("11/01/2025"), QStringLiteral("31/12/2025"));
        // Has to follow the choices and precede ReportText: it carries the contents of the
        // controls into the view, and false means that the criteria were refused.
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        // The written lines are compared with the readable form of the text, the stored file with
        // the text as produced.
        VERIFY_REPORT_LINES(ReadableText(text),
                            TitleBlock(QStringLiteral("Absence Analysis Report")) + lines);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("personnel/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    // The export keeps the employee on every row of a run, without the hiding sign.
    void exportKeepsRepeatedEmployee()
    {
        auto view = f->open<CRepAbs>(QStringLiteral("Absence Analysis Report"));
        choose(*view, CReportView::IDC_DEPARTMENT, QStringLiteral("ADM"));
        period(*view, QStringLiteral("11/01/2025"), QStringLiteral("31/12/2025"));
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        const CReportExport exporter(QLatin1Char('\t'), false, false);
        QStringList rows;
        // Both prefixes are needed, as the second row of a run starts with the hiding sign. The
        // closing bar keeps "~1|" from matching employees such as 12, and the comment row
        // "#L#|^Flu" matches neither prefix.
        for (const QString& line : text.split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("#L#~1|")) || line.startsWith(QStringLiteral("#L#\u00AC~1|")))
                rows << *exporter.ExportLine(line);
        // Cells starting with ~ come out bare, so ~0.50 becomes 0.50, while names, dates and the
        // empty Open cell are put in quotes.
        QCOMPARE(rows,
                 (QStringList{"1\t\"Smith,John\"\t\"16/03/2025\"\t\"18/03/2025\"\t3.00\t\"SICK\"\t\"\"",
                              "1\t\"Smith,John\"\t\"02/06/2025\"\t\"02/06/2025\"\t0.50\t\"DENTIST\"\t\"\""}));
    }
};

PERSONNEL_TEST(RepAbsTest)
#include "tst_RepAbs.moc"
