#include "JobsCompany.h"
#include "JobsHeadings.h"
#include "MaskedEdit.h"
#include "RepPost.h"
#include "RepPostSummary.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"

#include <QDate>
#include <QTest>

using namespace ReportCriteria;

namespace {

// The report's text with the day it was written as "<today>", so that it compares alike on
// every day.
QString postsReportText(CBaseView& view)
{
    return ReportText(view).replace(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                                    QStringLiteral("<today>"));
}

// The title block as every post report starts it: the report date between two empty lines,
// each criterion under it, then the heading, with the in-use column when inactive posts are
// in.
QStringList postsTitleBlock(const QString& caption, const QStringList& criteria, bool inactive,
                            const QString& heading)
{
    QStringList block{"#T#Fixture & Sons 100% Ltd", "#T#" + caption, "", "#E#Date of Report: <today>"};
    if (inactive)
        block << "#E#Including Inactive Posts";
    return block + criteria + QStringList{"", heading + (inactive ? QStringLiteral("In Use,") : QString())};
}

} // namespace

// The post details and post summary reports of the fixture company, against the expected
// report files (the same on every database).
class RepPostsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

private slots:
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddJobsCompanyHistory(*f);
        AddJobsCompanyPosts(*f);
    }
    void cleanupTestCase() { f.reset(); }
    void cleanup() { f->messages.clear(); }

    void detailsFile_data()
    {
        QTest::addColumn<bool>("inactive");
        QTest::addColumn<bool>("history");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("expected");
        QTest::newRow("holders today") << false << false << QString() << "posts-current.rpt";
        // A job from before the start date that has ended is out, however late it ended.
        QTest::newRow("history from 2020") << false << true << "01/01/2020"
                                           << "posts-history.rpt";
        QTest::newRow("inactive posts, history without a start") << true << true << ""
                                                                 << "posts-inactive-all.rpt";
    }
    void detailsFile()
    {
        QFETCH(bool, inactive);
        QFETCH(bool, history);
        QFETCH(QString, start);
        QFETCH(QString, expected);
        auto view = f->open<CRepPost>(QStringLiteral("Post Details Report"));
        tick(*view, CRepPost::IDC_INACTIVE_POSTS, inactive);
        tick(*view, CRepPost::IDC_POST_HISTORY, history);
        if (!start.isNull())
            view->GetDlgItem<CMaskedEdit>(CReportView::IDC_START_DATE)->SetData(start);
        QVERIFY(view->UpdateData(true));
        const QString text = postsReportText(*view);
        VERIFY_REPORT_LINES(
            text,
            postsTitleBlock("Post Details Report",
                            history ? QStringList{"#E#Including Job History from: " + start} : QStringList(),
                            inactive, JobsHeadings::kPostHeading));
        COMPARE_WITH_EXPECTED(text, QStringLiteral("employees/jobs/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    void summaryFile_data()
    {
        QTest::addColumn<bool>("inactive");
        QTest::addColumn<QString>("expected");
        QTest::newRow("posts in use") << false << "postsummary.rpt";
        QTest::newRow("inactive posts too") << true << "postsummary-inactive.rpt";
    }
    void summaryFile()
    {
        QFETCH(bool, inactive);
        QFETCH(QString, expected);
        auto view = f->open<CRepPostSummary>(QStringLiteral("Post Details Summary Report"));
        tick(*view, CRepPostSummary::IDC_INACTIVE_POSTS, inactive);
        QVERIFY(view->UpdateData(true));
        const QString text = postsReportText(*view);
        VERIFY_REPORT_LINES(text, postsTitleBlock("Post Details Summary Report", QStringList(), inactive,
                                                  JobsHeadings::kPostSummaryHeading));
        COMPARE_WITH_EXPECTED(text, QStringLiteral("employees/jobs/expected/") + expected);
        QVERIFY(f->messages.isEmpty());
    }

    // The start date opens with the history box; a wrong date is refused only then.
    void historyStartDate()
    {
        auto view = f->open<CRepPost>(QStringLiteral("Post Details Report"));
        auto* edit = view->GetDlgItem<CMaskedEdit>(CReportView::IDC_START_DATE);
        QVERIFY(edit->isReadOnly());
        edit->SetData(QStringLiteral("31/02/2020"));
        QVERIFY(view->UpdateData(true));
        tick(*view, CRepPost::IDC_POST_HISTORY, true);
        QVERIFY(!edit->isReadOnly());
        QVERIFY(view->GetDlgItem(CReportView::IDC_START_CALENDAR)->isEnabled());
        QVERIFY(!view->UpdateData(true));
        QCOMPARE(f->messages, QStringList{"Invalid date."});
    }
};

PERSONNEL_TEST(RepPostsTest)
#include "tst_RepPosts.moc"
