#include "PersonnelFixture.h"
#include "RepAttendance.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>

using namespace ReportCriteria;

// The attendance report of the fixture company for 2025, for one employee as the employee
// window opens it and for the employees a department and location choose, against the
// expected files (the same on every database).
class RepAttendanceTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

    std::unique_ptr<CRepAttendance> open(long employee)
    {
        f->app->SetPendingNumber(int(employee));
        auto view = f->open<CRepAttendance>(QStringLiteral("Employee Attendance Report"));
        f->app->SetPendingNumber(0);
        return view;
    }

private slots:
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddAttendanceRows(*f);
    }
    void cleanupTestCase() { f.reset(); }
    void cleanup() { f->unrestrict(); }

    // Ties: employee 1's holiday, booking and absence of 16/03 with a later holiday come
    // holiday, booking, absence; employee 2's booking and absence of 10/04 with no holiday
    // come absence first. A narrative's first line keeps its last character before a bare
    // line feed; a holiday that starts before the period is left out; a cancelled booking
    // is listed; employee 6's holidays run onto a second page.
    // Beside the expected file, the lines as the report's layout gives them: the criteria
    // on the first page only, the employee's title with its two empty lines, the heading,
    // the summary with its totals, and a later employee's page.
    void reportFile_data()
    {
        QTest::addColumn<long>("employee");
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("leavers");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("lines");
        const QString heading = QStringLiteral("#C#Reason                  ,Description                      "
                                               "                                     ,Days  "
                                               "          ,Start Date          ,End Date            ,");
        const QStringList year{"#E#Start Date: 01/01/2025", "#E#End Date: 31/12/2025"};
        const QStringList leap{"\f",
                               "#T#Fixture & Sons 100% Ltd",
                               "#T#Employee Attendance Report",
                               "#T#Employee: 6 - Leap, Lily",
                               "",
                               "",
                               heading};
        QTest::newRow("the window's employee: holiday, booking, absence")
            << 1L << ""
            << "" << false << false << "att-emp1.rpt"
            << year + QStringList{"#T#Employee: 1 - Smith, John",
                                  "",
                                  "",
                                  heading,
                                  "#L#Holiday|Ski trip|~1.00|16/03/2025|16/03/2025|",
                                  "#L#Training Course|FA - First Aid|~2.00|16/03/2025|17/03/2025|",
                                  "#L#Absence|SICK - Flu, 100% off|~3.00|16/03/2025|18/03/2025|",
                                  "...",
                                  "",
                                  "#S#Attendance Summary",
                                  "",
                                  "#O#|Total days Holiday|<6.50|||",
                                  "",
                                  "#L#|FA - First Aid|~2.00|||",
                                  "#L#|~MGT - Managing 100%|~5.00|||",
                                  "#O#|Total days Training|<7.00|||",
                                  "",
                                  "#L#|Days absent - DENTIST|~0.50|||",
                                  "#L#|Days absent - SICK|~3.00|||",
                                  "#O#|Total days Absent|<3.50|||",
                                  "",
                                  "#O#|Grand Total|>17.00|||"};
        QTest::newRow("the window's employee: absence before booking")
            << 2L << ""
            << "" << false << false << "att-emp2.rpt"
            << year + QStringList{"#T#Employee: 2 - O'Brien, Siobhan", "", "", heading};
        QTest::newRow("a department, a page break in the list")
            << 0L << "ADM"
            << "<<ALL>>" << false << false << "att-adm.rpt"
            << QStringList{"#E#Department: ADM - Administration", "#E#Location: <<ALL>>"} + year +
                   QStringList{"#T#Employee: 1 - Smith, John", "", "", heading, "..."} + leap +
                   QStringList{"..."} + leap;
        QTest::newRow("blank department: empty and NULL")
            << 0L << "<<BLANK>>"
            << "<<ALL>>" << false << false << "att-blank.rpt"
            << QStringList{"#E#Department: <<BLANK>>", "#E#Location: <<ALL>>"} + year;
        QTest::newRow("a location with leavers")
            << 0L << "<<ALL>>"
            << "LDN" << true << false << "att-ldn-leavers.rpt"
            << QStringList{"#E#Department: <<ALL>>", "#E#Location: LDN - London"} + year +
                   QStringList{"#E#Including Leavers", "#T#Employee: 1 - Smith, John", "", "", heading};
        QTest::newRow("a restricted user sees only his employees")
            << 0L << "<<ALL>>"
            << "<<ALL>>" << true << true << "att-restricted.rpt"
            << QStringList{"...", "#E#Including Leavers"};
        QTest::newRow("nobody chosen: an empty file")
            << 0L << "Q'A"
            << "LDN" << false << false << "att-nobody.rpt" << QStringList();
    }
    void reportFile()
    {
        QFETCH(long, employee);
        QFETCH(QString, department);
        QFETCH(QString, location);
        QFETCH(bool, leavers);
        QFETCH(bool, restricted);
        QFETCH(QString, expected);
        QFETCH(QStringList, lines);
        if (restricted)
            f->restrict();
        auto view = open(employee);
        if (employee == 0) {
            choose(*view, CReportView::IDC_DEPARTMENT, department);
            choose(*view, CReportView::IDC_LOCATION, location);
            tick(*view, CRepAttendance::IDC_INCLUDE_LEAVERS, leavers);
        }
        period(*view, QStringLiteral("01/01/2025"), QStringLiteral("31/12/2025"));
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        if (!lines.isEmpty())
            VERIFY_REPORT_LINES(ReadableText(text),
                                TitleBlock(QStringLiteral("Employee Attendance Report")) + lines);
        COMPARE_WITH_EXPECTED(text, QStringLiteral("personnel/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    // Opened from an employee's window the report is for that employee and the choices are
    // off until "By:" is clicked; from the menu "Current employee" cannot be chosen.
    void formForTheWindowsEmployee()
    {
        auto view = open(2);
        QVERIFY(view->IsDlgButtonChecked(CRepAttendance::IDC_CURRENT_EMPLOYEE));
        QCOMPARE(view->GetDlgItem(CRepAttendance::IDC_EMPLOYEE_LABEL)->property("text").toString(),
                 QStringLiteral("2 - O'Brien, Siobhan"));
        for (int id : {int(CReportView::IDC_DEPARTMENT), int(CReportView::IDC_LOCATION),
                       int(CRepAttendance::IDC_INCLUDE_LEAVERS)})
            QVERIFY(!view->GetDlgItem(id)->isEnabled());
        view->GetDlgItem<QAbstractButton>(CRepAttendance::IDC_BY)->click();
        for (int id : {int(CReportView::IDC_DEPARTMENT), int(CReportView::IDC_LOCATION),
                       int(CRepAttendance::IDC_INCLUDE_LEAVERS)})
            QVERIFY(view->GetDlgItem(id)->isEnabled());

        auto menu = open(0);
        QVERIFY(menu->IsDlgButtonChecked(CRepAttendance::IDC_BY));
        QVERIFY(!menu->GetDlgItem(CRepAttendance::IDC_CURRENT_EMPLOYEE)->isEnabled());
        QCOMPARE(menu->GetDlgItem(CRepAttendance::IDC_EMPLOYEE_LABEL)->property("text").toString(),
                 QStringLiteral("None"));
    }

    void firstLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::newRow("CR LF") << "Line one\r\nLine two"
                               << "Line one";
        QTest::newRow("a bare line feed keeps the last character") << "Ski trip\nwith family"
                                                                   << "Ski trip";
        QTest::newRow("a line feed first") << "\nsecond"
                                           << "";
        QTest::newRow("no line feed: 100 characters")
            << QString(150, QLatin1Char('n')) << QString(100, QLatin1Char('n'));
        QTest::newRow("a lone carriage return is no line end") << "a\rb"
                                                               << "a\rb";
    }
    void firstLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, line);
        QCOMPARE(CRepAttendance::FirstLine(text), line);
    }
};

PERSONNEL_TEST(RepAttendanceTest)
#include "tst_RepAttendance.moc"
