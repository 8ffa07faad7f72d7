#include "JobsCompany.h"
#include "RepEmployment.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"

#include <QTest>

using namespace ReportCriteria;

// The employment details report of the fixture company, with its job and pay history,
// under each criterion, against the expected report files (the same on every database).
class RepEmploymentTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

private slots:
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddJobsCompanyHistory(*f);
    }
    void cleanupTestCase() { f.reset(); }
    void cleanup() { f->unrestrict(); }

    void reportFile_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<bool>("leavers");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<bool>("payHidden");
        QTest::addColumn<QString>("expected");
        QTest::newRow("everyone") << "<<ALL>>" << false << false << false << "employment-all.rpt";
        QTest::newRow("leavers too") << "<<ALL>>" << true << false << false << "employment-leavers.rpt";
        QTest::newRow("a department with a quote") << "Q'A" << false << false << false << "employment-qa.rpt";
        QTest::newRow("pay hidden") << "<<ALL>>" << false << false << true << "employment-hidden.rpt";
        QTest::newRow("a restricted user")
            << "<<ALL>>" << true << true << false << "employment-restricted.rpt";
    }
    void reportFile()
    {
        QFETCH(QString, department);
        QFETCH(bool, leavers);
        QFETCH(bool, restricted);
        QFETCH(bool, payHidden);
        QFETCH(QString, expected);
        if (restricted)
            f->restrict();
        if (payHidden)
            HideJobsCompanyPay(*f);
        auto view = f->open<CRepEmployment>(QStringLiteral("Employment Details Report"));
        choose(*view, CReportView::IDC_DEPARTMENT, department);
        tick(*view, CRepEmployment::IDC_INCLUDE_LEAVERS, leavers);
        QVERIFY(view->UpdateData(true));
        COMPARE_WITH_EXPECTED(ReportText(*view), QStringLiteral("employees/jobs/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    // The current job starts with the oldest row of the unbroken run of the newest post.
    void currentJobStart_data()
    {
        QTest::addColumn<QStringList>("posts");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one job") << QStringList{"Clerk"} << "d0";
        QTest::newRow("two of the same, then another") << QStringList{"Clerk", "Clerk", "Trainee"} << "d1";
        QTest::newRow("broken run") << QStringList{"Clerk", "Trainee", "Clerk"} << "d0";
        QTest::newRow("letter case breaks it") << QStringList{"clerk", "Clerk"} << "d0";
        QTest::newRow("a trailing blank breaks it") << QStringList{"Clerk ", "Clerk"} << "d0";
        QTest::newRow("all the same") << QStringList{"Clerk", "Clerk", "Clerk"} << "d2";
    }
    void currentJobStart()
    {
        QFETCH(QStringList, posts);
        QFETCH(QString, expected);
        QStringList starts;
        for (qsizetype n = 0; n < posts.size(); ++n)
            starts << QStringLiteral("d%1").arg(n);
        QCOMPARE(CRepEmployment::CurrentJobStart(posts, starts), expected);
    }
};

PERSONNEL_TEST(RepEmploymentTest)
#include "tst_RepEmployment.moc"
