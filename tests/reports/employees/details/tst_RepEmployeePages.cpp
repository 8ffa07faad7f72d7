#include "EmployeeDetailsCompany.h"
#include "PaperWalk.h"
#include "RepEmployee.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"

#include <QTest>

using namespace ReportCriteria;

// The employee details report printed on short paper of every length in small steps over a
// span taller than its tallest section: the sections, list rows and wrapped notes break
// their pages many times, and somewhere in the span a break falls exactly at the end of a
// section or row and just past it. Every page of every length must read cleanly: nothing
// over the footer, nothing over anything else.
class RepEmployeePagesTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

private slots:
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddEmployeeDetailsRows(*f);
    }
    void cleanupTestCase() { f.reset(); }
    void cleanup()
    {
        f->app->SetPendingNumber(0);
        f->messages.clear();
    }

    void breaksCleanly_data()
    {
        QTest::addColumn<int>("pending"); // 0: every employee of the department, leavers too
        QTest::addColumn<double>("shortest");
        QTest::addColumn<double>("span");
        QTest::addColumn<double>("step");
        // What every later page begins with: the titles, and the employee's own line.
        QTest::addColumn<QStringList>("restart");
        const QStringList titles{"#T#Fixture & Sons 100% Ltd", "#T#Employee Details Report"};
        QTest::newRow("one employee, every section") << 1 << 135.0 << 76.0 << kPointMillimetres
                                                     << titles + QStringList{"#T#Employee: 1 - Smith, John"};
        QTest::newRow("a leaver, every section") << 4 << 135.0 << 76.0 << kPointMillimetres
                                                 << titles + QStringList{"#T#Employee: 4 - Leaver, Larry"};
        QTest::newRow("a department, every section") << 0 << 135.0 << 80.0 << 2.0 << titles;
    }
    void breaksCleanly()
    {
        QFETCH(int, pending);
        QFETCH(double, shortest);
        QFETCH(double, span);
        QFETCH(double, step);
        QFETCH(QStringList, restart);
        f->app->SetPendingNumber(pending);
        auto view = f->open<CRepEmployee>(QStringLiteral("Employee Details Report"));
        view->SetReportDay(QDate(2025, 12, 1));
        if (pending == 0) {
            choose(*view, CReportView::IDC_DEPARTMENT, QStringLiteral("ADM"));
            tick(*view, CRepEmployee::IDC_INCLUDE_LEAVERS, true);
        }
        QVERIFY(view->UpdateData(true));
        const int pages = WalkPapers(*view, shortest, span, restart, step);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(pages >= 3, qPrintable(QStringLiteral("%1 pages on the shortest paper").arg(pages)));
        QVERIFY(f->messages.isEmpty());
    }
};

PERSONNEL_TEST(RepEmployeePagesTest)
#include "tst_RepEmployeePages.moc"
