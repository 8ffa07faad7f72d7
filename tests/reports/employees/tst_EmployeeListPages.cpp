#include "EmployeeListsCompany.h"
#include "EveryPaper.h"
#include "PaperWalk.h"
#include "RepEmr.h"
#include "RepOpenEndedAbsences.h"
#include "RepPhone.h"
#include "RepPhoneDeptLoc.h"
#include "RepTurnover.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"

#include <QTest>

using namespace ReportCriteria;

namespace {

// What every later page of a list begins with: its titles, two empty lines, its heading.
QStringList restartOf(const char* caption, const char* heading)
{
    return {QStringLiteral("#T#Fixture & Sons 100% Ltd"), QStringLiteral("#T#") + QLatin1String(caption),
            QString(), QString(), QString::fromUtf8(heading)};
}

} // namespace

// The employee lists whose pages break as they fill, printed on short paper of every length
// in small steps over a span taller than the tallest thing the list keeps together: each
// breaks at least twice, and somewhere in the span a break falls exactly at the end of a row
// or block and just past it. Every page of every length must read cleanly.
class EmployeeListPagesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

private slots:
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddEmployeeListRows(*f);
        // More open-ended absences, so that their list fills a few short pages.
        for (int id : {1, 2, 3, 5, 6, 7, 8})
            f->exec(QStringLiteral("INSERT INTO [e-absence] ([empid], [datefrom], [noofdays], [absreason], "
                                   "[OpenEnded]) VALUES (%1, #2025-12-0%1 00:00:00#, 1, 'SICK', TRUE)")
                        .arg(id));
    }
    void cleanupTestCase() { f.reset(); }

    void breaksCleanly_data()
    {
        QTest::addColumn<Opener>("open");
        // The paper's shortest length and the span walked above it, in millimetres.
        QTest::addColumn<double>("shortest");
        QTest::addColumn<double>("span");
        QTest::addColumn<QStringList>("restart");
        QTest::newRow("internal phone list")
            << opener<CRepPhone>(
                   "Internal Phone List",
                   [](CReportView& view) { tick(view, CRepPhone::IDC_WITHOUT_EXTENSION, true); })
            << 65.0 << 6.0
            << restartOf("Internal Phone List",
                         "#C#Employee ID ,Employee Name              ,Extension          ,"
                         "Mobile                         ,Department                         ,"
                         "Location                           ,");
        QTest::newRow("phone list by department, a line between groups")
            << opener<CRepPhoneDeptLoc>("Phone List by Dept/Loc",
                                        [](CReportView& view) {
                                            tick(view, CRepPhoneDeptLoc::IDC_WITHOUT_EXTENSION, true);
                                            tick(view, CRepPhoneDeptLoc::IDC_LINE_BREAKS, true);
                                        })
            << 70.0 << 8.0
            << restartOf("Phone List by Dept/Loc",
                         "#C#Department                              ,Employee ID ,"
                         "Employee Name                    ,Extension    ,Mobile                     ,");
        QTest::newRow("emergency contact list")
            << opener<CRepEmr>("Emergency Contact List") << 75.0 << 26.0
            << restartOf("Emergency Contact List", "#C#Employee ID,Employee Name                    ,"
                                                   "Contact Details                                 ,"
                                                   "NOK1 Contact Details                                ,"
                                                   "NOK2 Contact Details                              ,"
                                                   "Doctor Details                                    ,");
        QTest::newRow("staff turnover by department")
            << opener<CRepTurnover>("Staff Turnover Report",
                                    [](CReportView& view) {
                                        period(view, QStringLiteral("01/01/2025"),
                                               QStringLiteral("31/12/2025"));
                                        tick(view, CReportView::IDC_LEVEL_COMPANY + 1, true);
                                    })
            << 65.5 << 16.0
            << restartOf("Staff Turnover Report",
                         "#C#Department                                                ,Number of Leavers ,"
                         "Number of Employees ,Percentage Turnover ,");
        QTest::newRow("open-ended absences")
            << opener<CRepOpenEndedAbsences>("Open Ended Absences Report") << 70.0 << 8.0
            << restartOf("Open Ended Absences Report",
                         "#C#Employee ID,Employee Name                                                   ,"
                         "Start Date   ,Number Of Days  ,Absence Reason                            ,");
    }
    void breaksCleanly()
    {
        QFETCH(Opener, open);
        QFETCH(double, shortest);
        QFETCH(double, span);
        QFETCH(QStringList, restart);
        VerifyPageBreaks(*f, open, shortest, span, restart);
        PrintOnEveryPaper(*f, open);
    }
};

PERSONNEL_TEST(EmployeeListPagesTest)
#include "tst_EmployeeListPages.moc"
