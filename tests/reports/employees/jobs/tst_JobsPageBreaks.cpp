#include "JobsCompany.h"
#include "JobsHeadings.h"
#include "EveryPaper.h"
#include "PaperWalk.h"
#include "RepEmployment.h"
#include "RepJobs.h"
#include "RepNotes.h"
#include "RepPay.h"
#include "RepPost.h"
#include "RepPostSummary.h"
#include "RepQualifications.h"
#include "RepSkillsMatching.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"

#include <QTest>
#include <functional>

using namespace ReportCriteria;

namespace {

// The reports whose criteria default to a period up to today: over every date instead.
template <class View> Opener openEver(const char* caption)
{
    return [caption](ReportCompany& f) -> std::unique_ptr<CReportView> {
        auto view = f.open<View>(QString::fromLatin1(caption));
        period(*view, QString(), QString());
        return view;
    };
}

// The skills matching report over everyone's qualifications, with `criteria` rows in its
// criteria list.
Opener openSkills(int criteria)
{
    return [criteria](ReportCompany& f) -> std::unique_ptr<CReportView> {
        auto view = f.open<CRepSkillsMatching>(QStringLiteral("Skills Matching Report"));
        const QStringList grades{"<<ALL>>", "B", "A", "C", "2:1", "O'K"};
        for (int n = 0; n < criteria; ++n) {
            choose(*view, CRepSkillsMatching::IDC_GRADE, grades.value(n));
            view->GetDlgItem<QAbstractButton>(CRepSkillsMatching::IDC_ADD)->click();
        }
        choose(*view, CRepSkillsMatching::IDC_AND_OR, QStringLiteral("OR"));
        return view;
    };
}

// The lines every later page of a report starts with: the titles, and under them the
// report's heading after the empty lines it keeps there.
QStringList restartBlock(const char* caption, int emptyLines = 0, const QString& heading = QString())
{
    QStringList block{"#T#Fixture & Sons 100% Ltd", QStringLiteral("#T#") + QLatin1String(caption)};
    for (int n = 0; n < emptyLines; ++n)
        block << QString();
    if (!heading.isNull())
        block << heading;
    return block;
}

} // namespace

// The employee job, pay, notes, qualification, skills and post reports of a company with a
// crowd of employees, printed on short paper so that each breaks its pages again and again:
// every page drawn must read cleanly, and walking the paper's length point by point puts a
// break at the end of each kind of line and block (a row, a note's text, the skills
// matching's results heading with its first row) and just past it.
class JobsPageBreaksTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

private slots:
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddJobsCompanyHistory(*f);
        AddJobsCompanyNotes(*f);
        AddJobsCompanyQualifications(*f);
        AddJobsCompanyPosts(*f);
        AddJobsCompanyCrowd(*f, 30);
    }
    void cleanupTestCase() { f.reset(); }

    void breaksCleanly_data()
    {
        QTest::addColumn<Opener>("open");
        // Paper with room for the page head and a few lines.
        QTest::addColumn<double>("millimetres");
        // The span walked above it: a little more than the report's tallest line or block.
        QTest::addColumn<double>("span");
        // The lines every later page starts with.
        QTest::addColumn<QStringList>("restart");
        using namespace JobsHeadings;
        QTest::newRow("employment details")
            << opener<CRepEmployment>("Employment Details Report") << 70.0 << 5.0
            << restartBlock("Employment Details Report", 2, kEmploymentHeading);
        QTest::newRow("job details") << opener<CRepJobs>("Job Details Report") << 70.0 << 5.0
                                     << restartBlock("Job Details Report", 2, kJobsHeading);
        QTest::newRow("pay details") << opener<CRepPay>("Pay Details Report") << 70.0 << 5.0
                                     << restartBlock("Pay Details Report", 2, kPayHeading);
        QTest::newRow("notes") << openEver<CRepNotes>("Notes Report") << 95.0 << 5.0
                               << restartBlock("Notes Report", 2, kNotesHeading);
        QTest::newRow("qualifications")
            << openEver<CRepQualifications>("Qualifications Report") << 100.0 << 5.0
            << restartBlock("Qualifications Report", 3, kQualificationsHeading);
        // Its later pages go on with the criteria heading or the results heading: the check
        // of the results heading below.
        QTest::newRow("skills matching")
            << openSkills(1) << 75.0 << 12.0 << restartBlock("Skills Matching Report");
        QTest::newRow("skills matching, its criteria breaking")
            << openSkills(6) << 70.0 << 12.0 << restartBlock("Skills Matching Report");
        QTest::newRow("post details") << opener<CRepPost>("Post Details Report") << 65.0 << 5.0
                                      << restartBlock("Post Details Report", 2, kPostHeading);
        QTest::newRow("post summary") << opener<CRepPostSummary>("Post Details Summary Report") << 65.0 << 5.0
                                      << restartBlock("Post Details Summary Report", 2, kPostSummaryHeading);
    }
    void breaksCleanly()
    {
        QFETCH(Opener, open);
        QFETCH(double, millimetres);
        QFETCH(double, span);
        QFETCH(QStringList, restart);
        // The skills matching's results heading stands once on the page where the results
        // begin, and once at the top of every later page.
        const auto resultsHeadingOnce = [](const QStringList& pages) {
            bool results = false;
            for (qsizetype page = 0; page < pages.size(); ++page) {
                const qsizetype headings =
                    pages[page].split(QLatin1Char('\n')).count(JobsHeadings::kSkillsResultsHeading);
                results = results || headings > 0;
                if (headings != (results ? 1 : 0))
                    return QStringLiteral("page %1: the results heading %2 times")
                        .arg(page + 1)
                        .arg(headings);
            }
            return QString();
        };
        VerifyPageBreaks(*f, open, millimetres, span, restart, resultsHeadingOnce);
        PrintOnEveryPaper(*f, open);
    }
};

PERSONNEL_TEST(JobsPageBreaksTest)
#include "tst_JobsPageBreaks.moc"
