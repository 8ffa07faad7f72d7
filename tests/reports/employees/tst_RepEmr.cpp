#include "EmployeeListsCompany.h"
#include "RepEmr.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"

#include <QTest>

using namespace ReportCriteria;

// The emergency contact list under each criterion, against the expected report files (the
// same on every database): blocks without empty lines, next of kin with and without a
// relationship, the surgery's third line from [Employee2], and data that looks like the
// file's own marks printed as text.
class RepEmrTest : public QObject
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
    void cleanup() { f->unrestrict(); }

    void reportFile_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("everyone") << "<<ALL>>"
                                  << "<<ALL>>" << false << "emr-all.rpt";
        QTest::newRow("a department") << "ADM"
                                      << "<<ALL>>" << false << "emr-adm.rpt";
        QTest::newRow("blank location: empty and NULL") << "<<ALL>>"
                                                        << "<<BLANK>>" << false << "emr-blank.rpt";
        QTest::newRow("a restricted user") << "<<ALL>>"
                                           << "<<ALL>>" << true << "emr-restricted.rpt";
    }
    void reportFile()
    {
        QFETCH(QString, department);
        QFETCH(QString, location);
        QFETCH(bool, restricted);
        QFETCH(QString, expected);
        if (restricted)
            f->restrict();
        auto view = f->open<CRepEmr>(QStringLiteral("Emergency Contact List"));
        choose(*view, CReportView::IDC_DEPARTMENT, department);
        choose(*view, CReportView::IDC_LOCATION, location);
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("employees/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    // The page head and the blocks as the list lays them out: up to six lines under the
    // columns' headings, the empty ones left out, an empty line after each block.
    void layout()
    {
        auto view = f->open<CRepEmr>(QStringLiteral("Emergency Contact List"));
        choose(*view, CReportView::IDC_LOCATION, QStringLiteral("LDN"));
        QVERIFY(view->UpdateData(true));
        VERIFY_REPORT_LINES(ReportText(*view),
                            {"#T#Fixture & Sons 100% Ltd", "#T#Emergency Contact List", "",
                             "#E#Department: <<ALL>>", "#E#Location: LDN - London", "",
                             "#C#Employee ID,Employee Name                    ,"
                             "Contact Details                                 ,"
                             "NOK1 Contact Details                                ,"
                             "NOK2 Contact Details                              ,"
                             "Doctor Details                                    ,",
                             "#L#~1|Smith,John|1 High Street|Jane Smith (Wife)|Tom Smith|Dr Who|",
                             "#L#||Old Town|1 High Street|9 Low Road|The Surgery|",
                             "#L#||Leeds|Old Town||Park Lane|", "#L#||West Yorkshire|Leeds||Leeds LS2|",
                             "#L#||LS1 1AA|0113 000001 (Home)||0113 555555|",
                             "#L#||0113 000001|0113 999999 (Work)|0161 222222 (Work)|0113 555556|", "",
                             "#L#~5|Secret,Sam|Hidden House|Hidden Kin|||", "#L#|||||Secret Surgery|", ""});
    }
};

PERSONNEL_TEST(RepEmrTest)
#include "tst_RepEmr.moc"
