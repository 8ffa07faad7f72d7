/*
 * Checks the internal phone list by setting criteria on its form, having UpdateData(true) write
 * the report and comparing the text that ReportText returns. reportFile compares whole reports
 * with stored files, and layout checks the head and some rows against lines in the source for both
 * sort orders. newFormSortsById looks at the form before anything is set. They share one company,
 * built once, so a test that changes it must have the change undone.
 */
#include "RepPhone.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"

#include <QTest>

using namespace ReportCriteria;

// The internal phone list of the fixture company under each criterion, against the
// expected report files (the same on every database).
class RepPhoneTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

private slots:
    // The company keeps the rows it is built with. The expected files and lines describe that set
    // of employees, so rows added here could mean renewing them.
    void initTestCase() { f = std::make_unique<ReportCompany>(); }
    void cleanupTestCase() { f.reset(); }
    // The restricted row is the last one of reportFile. Without this call the layout tests, which
    // run after it, would print for a restricted user as well.
    void cleanup() { f->unrestrict(); }

    void reportFile_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("location");
        // Three bool columns follow one another, so values swapped in a row still compile and
        // merely test something else. Their order is withoutExtension, byName, restricted.
        QTest::addColumn<bool>("withoutExtension");
        QTest::addColumn<bool>("byName");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("everyone by id") << "<<ALL>>" << "<<ALL>>" << false << false << false << "phone-all.rpt";
        QTest::newRow("everyone by name") << "<<ALL>>" << "<<ALL>>" << false << true << false << "phone-name.rpt";
        QTest::newRow("a department") << "ADM" << "<<ALL>>" << false << false << false << "phone-adm.rpt";
        QTest::newRow("a department with a quote") << "Q'A" << "<<ALL>>" << false << false << false
                                                   << "phone-qa.rpt";
        QTest::newRow("blank department: empty and NULL")
            << "<<BLANK>>" << "<<ALL>>" << false << false << false << "phone-blank.rpt";
        // The one row here that turns the extension option on; the others leave it off, as a new
        // form does.
        QTest::newRow("a location, without extensions too")
            << "<<ALL>>" << "MCR" << true << false << false << "phone-mcr.rpt";
        // A restricted user sees only the employees he may open.
        QTest::newRow("a restricted user") << "<<ALL>>" << "<<ALL>>" << false << false << true
                                           << "phone-restricted.rpt";
    }
    void reportFile()
    {
        QFETCH(QString, department);
        QFETCH(QString, location);
        QFETCH(bool, withoutExtension);
        QFETCH(bool, byName);
        QFETCH(bool, restricted);
        QFETCH(QString, expected);
        if (restricted)
            f->restrict();
        auto view = f->open<CRepPhone>(QStringLiteral("Internal Phone List"));
        choose(*view, CReportView::IDC_DEPARTMENT, department);
        choose(*view, CReportView::IDC_LOCATION, location);
        tick(*view, CRepPhone::IDC_WITHOUT_EXTENSION, withoutExtension);
        // The two sort buttons are alternatives, so the wanted one is ticked and the other is not
        // touched.
        tick(*view, byName ? CRepPhone::IDC_SORT_BY_NAME : CRepPhone::IDC_SORT_BY_ID, true);
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("employees/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    // The page head and a row as the list lays them out: the titles, an empty line, the
    // criteria, an empty line, the heading in its column widths.
    void layout_data()
    {
        QTest::addColumn<bool>("byName");
        QTest::addColumn<QStringList>("lines");
        // Employee 6 has no extension and is listed because layout turns that option on. The field
        // stays empty, which leaves two bars in a row after the name.
        QTest::newRow("by id")
            << false
            << QStringList{"#T#Fixture & Sons 100% Ltd",
                           "#T#Internal Phone List",
                           "",
                           "#E#Department: ADM - Administration",
                           "#E#Location: <<ALL>>",
                           "#E#Including Employees without Internal Extension Numbers",
                           "",
                           "#C#Employee ID ,Employee Name              ,Extension          ,"
                           "Mobile                         ,Department                         ,"
                           "Location                           ,",
                           "#L#~1|Smith,John|201|07700 900001|ADM - Administration|LDN - London|",
                           "...",
                           "#L#~6|Leap,Lily||07700 900006|ADM - Administration|MCR - Manchester|"};
        // Sorting by name also puts the name column before the ID, in the heading and in the rows.
        // The order of the employees turns round: Leap,Lily with ID 6 now comes before Smith,John
        // with ID 1.
        QTest::newRow("by name")
            << true
            << QStringList{"#T#Internal Phone List",
                           "",
                           "#E#Department: ADM - Administration",
                           "#E#Location: <<ALL>>",
                           "#E#Including Employees without Internal Extension Numbers",
                           "",
                           "#C#Employee Name              ,Employee ID ,Extension          ,"
                           "Mobile                         ,Department                         ,"
                           "Location                          ,",
                           "#L#Leap,Lily|~6||07700 900006|ADM - Administration|MCR - Manchester|",
                           "...",
                           "#L#Smith,John|~1|201|07700 900001|ADM - Administration|LDN - London|"};
    }
    void layout()
    {
        QFETCH(bool, byName);
        QFETCH(QStringList, lines);
        auto view = f->open<CRepPhone>(QStringLiteral("Internal Phone List"));
        choose(*view, CReportView::IDC_DEPARTMENT, QStringLiteral("ADM"));
        tick(*view, CRepPhone::IDC_WITHOUT_EXTENSION, true);
        tick(*view, byName ? CRepPhone::IDC_SORT_BY_NAME : CRepPhone::IDC_SORT_BY_ID, true);
        QVERIFY(view->UpdateData(true));
        VERIFY_REPORT_LINES(ReportText(*view), lines);
    }

    void newFormSortsById()
    {
        // No button is ticked and UpdateData is not called, so this reads the state in which the
        // form opens. reportFile and layout pick a sort button themselves and would not notice a
        // changed default.
        auto view = f->open<CRepPhone>(QStringLiteral("Internal Phone List"));
        QVERIFY(view->IsDlgButtonChecked(CRepPhone::IDC_SORT_BY_ID));
        QVERIFY(!view->IsDlgButtonChecked(CRepPhone::IDC_WITHOUT_EXTENSION));
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the code moc generates for it is included
// at the end, after the class it refers to. The name of the .moc file has to follow the name of
// this source file.
PERSONNEL_TEST(RepPhoneTest)
#include "tst_RepPhone.moc"
