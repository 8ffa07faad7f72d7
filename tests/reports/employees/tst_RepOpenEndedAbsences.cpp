/*
 * Prints the open-ended absences report from a test company and checks the text that comes out.
 * Each test opens the form, sets its criteria, calls UpdateData(true) and only then reads the
 * report with ReportText. reportFile compares whole reports with stored files, one data row per
 * set of criteria, while layout spells out one small report in the source. One company, built
 * before the first test, serves them both, and the user restriction is lifted again after each
 * row.
 */
#include "EmployeeListsCompany.h"
#include "RepOpenEndedAbsences.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"

#include <QTest>

using namespace ReportCriteria;

// The open-ended absences under each criterion, against the expected report files (the
// same on every database): leavers and employees the user may not see are neither listed
// nor counted.
class RepOpenEndedAbsencesTest : public QObject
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
    // Qt Test runs this after each data row, also when a failed check has left the row early.
    // Without it, the restriction set for one row would still hold in the next.
    void cleanup() { f->unrestrict(); }

    void reportFile_data()
    {
        // The values streamed into a row fill these columns in the order they are added. A plain
        // string literal is stored as a QString, so the text columns must have that type.
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("everything") << "<<ALL>>"
                                    << "<<ALL>>"
                                    << "<<ALL>>" << false << "openended-all.rpt";
        QTest::newRow("blank department: empty and NULL") << "<<BLANK>>"
                                                          << "<<ALL>>"
                                                          << "<<ALL>>" << false << "openended-blank.rpt";
        QTest::newRow("a reason with a quote") << "<<ALL>>"
                                               << "<<ALL>>"
                                               << "O'TIME" << false << "openended-otime.rpt";
        QTest::newRow("a department and location") << "PRD"
                                                   << "MCR"
                                                   << "<<ALL>>" << false << "openended-prd-mcr.rpt";
        QTest::newRow("nothing selected") << "ADM"
                                          << "<<ALL>>"
                                          << "DENTIST" << false << "openended-none.rpt";
        QTest::newRow("a restricted user") << "<<ALL>>"
                                           << "<<ALL>>"
                                           << "<<ALL>>" << true << "openended-restricted.rpt";
    }
    void reportFile()
    {
        QFETCH(QString, department);
        QFETCH(QString, location);
        QFETCH(QString, reason);
        QFETCH(bool, restricted);
        QFETCH(QString, expected);
        // The restriction is in force before the form opens, so that it covers the opening as well
        // as the printing.
        if (restricted)
            f->restrict();
        auto view = f->open<CRepOpenEndedAbsences>(QStringLiteral("Open Ended Absences Report"));
        choose(*view, CReportView::IDC_DEPARTMENT, department);
        choose(*view, CReportView::IDC_LOCATION, location);
        choose(*view, CRepOpenEndedAbsences::IDC_REASON, reason);
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("employees/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    // The page head, the rows and the totals line after its empty line, as the report lays
    // them out.
    void layout()
    {
        auto view = f->open<CRepOpenEndedAbsences>(QStringLiteral("Open Ended Absences Report"));
        // The location is left as the form opens and still prints as <<ALL>>. PRD and SICK leave
        // one absence, 4.00 days of employee 5, so the totals line must show 1 employee and 4.00
        // days.
        choose(*view, CReportView::IDC_DEPARTMENT, QStringLiteral("PRD"));
        choose(*view, CRepOpenEndedAbsences::IDC_REASON, QStringLiteral("SICK"));
        QVERIFY(view->UpdateData(true));
        VERIFY_REPORT_LINES(
            ReportText(*view),
            {"#T#Fixture & Sons 100% Ltd", "#T#Open Ended Absences Report", "",
             "#E#Department: PRD - Production", "#E#Location: <<ALL>>", "#E#Reason: SICK", "",
             "#C#Employee ID,Employee Name                                                   ,Start Date   ,"
             "Number Of Days  ,Absence Reason                            ,",
             "#L#~5|Secret,Sam|10/11/2025|~4.00|SICK|", "", "#O#Employees:|>1|Total Days:|>4.00|"});
    }
};

PERSONNEL_TEST(RepOpenEndedAbsencesTest)
#include "tst_RepOpenEndedAbsences.moc"
