/*
 * Checks the employment details report at two levels: whole report files under different criteria
 * and user rights, and the rule for the start of the current job on plain lists. One company is
 * built for the whole run and shared by the data rows, each of which opens its own view, sets the
 * criteria, reads them in and compares the text. Rights changed for one row therefore have to be
 * undone before the next.
 */
#include "JobsCompany.h"
#include "JobsHeadings.h"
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
    // Runs after each data row, not just after each function, so the limits set by restrict() do
    // not reach the next row.
    void cleanup() { f->unrestrict(); }

    void reportFile_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<bool>("leavers");
        QTest::addColumn<bool>("restricted");
        QTest::addColumn<bool>("payHidden");
        QTest::addColumn<QString>("expected");
        // The criteria lines of the title block.
        QTest::addColumn<QStringList>("criteria");
        const QStringList all{"#E#Department: <<ALL>>", "#E#Location: <<ALL>>"};
        const QStringList withLeavers = all + QStringList{"#E#Including Leavers"};
        QTest::newRow("everyone") << "<<ALL>>" << false << false << false << "employment-all.rpt" << all;
        QTest::newRow("leavers too") << "<<ALL>>" << true << false << false << "employment-leavers.rpt"
                                     << withLeavers;
        QTest::newRow("a department with a quote")
            << "Q'A" << false << false << false << "employment-qa.rpt"
            << QStringList{"#E#Department: Q'A - Quality 'A'", "#E#Location: <<ALL>>"};
        QTest::newRow("pay hidden") << "<<ALL>>" << false << false << true << "employment-hidden.rpt" << all;
        QTest::newRow("a restricted user")
            << "<<ALL>>" << true << true << false << "employment-restricted.rpt" << withLeavers;
    }
    void reportFile()
    {
        QFETCH(QString, department);
        QFETCH(bool, leavers);
        QFETCH(bool, restricted);
        QFETCH(bool, payHidden);
        QFETCH(QString, expected);
        QFETCH(QStringList, criteria);
        if (restricted)
            f->restrict();
        if (payHidden)
            HideJobsCompanyPay(*f);
        auto view = f->open<CRepEmployment>(QStringLiteral("Employment Details Report"));
        choose(*view, CReportView::IDC_DEPARTMENT, department);
        tick(*view, CRepEmployment::IDC_INCLUDE_LEAVERS, leavers);
        // Reads the controls into the view, so it has to follow the choices above and precede the
        // report; a refused criterion ends the row here.
        QVERIFY(view->UpdateData(true));
        const QString text = ReportText(*view);
        // The title block, its criteria between two empty lines, and the two-line heading.
        VERIFY_REPORT_LINES(text,
                            QStringList{"#T#Fixture & Sons 100% Ltd", "#T#Employment Details Report", ""} +
                                criteria + QStringList{"", JobsHeadings::kEmploymentHeading});
        COMPARE_WITH_EXPECTED(text, QStringLiteral("employees/jobs/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    // The current job starts with the oldest row of the unbroken run of the newest post.
    void currentJobStart_data()
    {
        // Posts are listed newest first. In Clerk, Clerk, Trainee the run covers positions 0 and
        // 1, and its oldest row gives d1; in Clerk, Trainee, Clerk the older Clerk lies beyond the
        // break, so the answer is d0.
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
        // Each start is named after its position, so the answer shows directly which row was
        // picked.
        QStringList starts;
        for (qsizetype n = 0; n < posts.size(); ++n)
            starts << QStringLiteral("d%1").arg(n);
        QCOMPARE(CRepEmployment::CurrentJobStart(posts, starts), expected);
    }
};

// The class with Q_OBJECT is declared in a .cpp, so its generated moc code has to be included
// below, after the class.
PERSONNEL_TEST(RepEmploymentTest)
#include "tst_RepEmployment.moc"
