#include "ActionDiaryReportView.h"
#include "MaskedEdit.h"
#include "EveryPaper.h"
#include "PaperWalk.h"
#include "RepCourseActionDiary.h"
#include "RepCourseBooking.h"
#include "RepCourseDelegates.h"
#include "RepCourseDiary.h"
#include "RepDelegateActionDiary.h"
#include "RepStandardCourses.h"
#include "RepStandardTrainingNeeds.h"
#include "RepTrain.h"
#include "RepTrainingBudget.h"
#include "RepTrainingCostAnalysisSummary.h"
#include "RepTrainingCostDetail.h"
#include "RepTrainingDetails.h"
#include "RepTrainingNeeds.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "TestMain.h"
#include "TrainingReportCourses.h"

#include <QTest>
#include <functional>

using namespace ReportCriteria;

namespace {

template <class View> Opener actionDiary(const char* caption)
{
    return [caption](ReportCompany& f) -> std::unique_ptr<CReportView> {
        auto view = f.open<View>(QString::fromLatin1(caption));
        view->template GetDlgItem<CMaskedEdit>(CActionDiaryReportView::IDC_UNTIL)
            ->SetData(QStringLiteral("31/03/2025"));
        return view;
    };
}

// A longer company than the reports' own tests use: more training records, open actions,
// catalogue entries and analysed costs, so that every report fills a few pages.
void AddMoreRows(ReportCompany& f)
{
    for (int n = 1; n <= 8; ++n) {
        const int employee = QList<int>{1, 2, 3, 6}.at(n % 4);
        f.exec(
            QStringLiteral("INSERT INTO [e-training] ([empid], [CourseDate], [CourseCode], [DurationDays], "
                           "[Type], [Cost], [Expenses], [Notes]) VALUES (%1, #2024-%2-15 00:00:00#, 'FA', 1, "
                           "FALSE, 10, 1, %3)")
                .arg(employee)
                .arg(n, 2, 10, QLatin1Char('0'))
                .arg(n % 3 == 0 ? QStringLiteral("'A note of one line'") : QStringLiteral("NULL")));
        f.exec(
            QStringLiteral("INSERT INTO [DiariedCourse_CourseAction] ([DiariedCourseActionID], "
                           "[DiariedCourseID], [Closed], [ActionDate], [CourseAction]) VALUES (%1, 1, FALSE, "
                           "#2025-02-%2 00:00:00#, 'More to do')")
                .arg(100 + n)
                .arg(n, 2, 10, QLatin1Char('0')));
        f.exec(QStringLiteral(
                   "INSERT INTO [DelegatePlace_DelegateAction] ([DelegateActionID], "
                   "[DiariedCourseID], [EmployeeID], [Closed], [ActionDate], [DelegateAction]) VALUES "
                   "(%1, 1, 1, FALSE, #2025-02-%2 00:00:00#, 'More to do')")
                   .arg(100 + n)
                   .arg(n, 2, 10, QLatin1Char('0')));
        f.exec(QStringLiteral("INSERT INTO [ValidStandardCourse] ([CourseCode], [Description], [Internal], "
                              "[InUse]) VALUES ('MORE%1', 'More', TRUE, TRUE)")
                   .arg(n));
        f.exec(
            QStringLiteral("INSERT INTO [ValidStandardTrainingNeed] ([TrainingNeed], [CourseCode], [InUse]) "
                           "VALUES ('More need %1', 'MORE%1', TRUE)")
                .arg(n));
        f.exec(
            QStringLiteral("INSERT INTO [DiariedCourse_Cost] ([CourseCostID], [DiariedCourseID], [Date], "
                           "[Cost], [AnalysisCode1], [AnalysisCode2]) VALUES (%1, 2, #2025-07-01 00:00:00#, "
                           "%2, 'M%3', '%4')")
                .arg(1000 + n)
                .arg(n)
                .arg(n / 2)
                .arg(n % 2 ? QStringLiteral("X") : QStringLiteral("Y")));
    }
}

} // namespace

// Every training report whose pages break as they fill, written for a longer company on short
// paper, so that each breaks at least twice, then on paper a little longer step by step, so
// that breaks fall within a step of the end of each line or block and just past it: every page
// drawn must read cleanly and begin with the report's own restart lines.
class TrainingPageBreaksTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;

private slots:
    void initTestCase()
    {
        f = std::make_unique<ReportCompany>();
        AddTrainingReportCourses(*f);
        AddMoreRows(*f);
    }
    void cleanupTestCase() { f.reset(); }

    void breaksCleanly_data()
    {
        QTest::addColumn<Opener>("open");
        // The paper's length: room for the first page's head and a row or two, a restart block
        // and a few rows.
        QTest::addColumn<double>("millimetres");
        // How far the paper then grows: a little more than the tallest line or block the report
        // asks room for (a row; a course block; a sub-total with its empty lines).
        QTest::addColumn<double>("span");
        // The lines every later page begins with; "heading" stands for the first page's
        // column heading.
        QTest::addColumn<QStringList>("restart");
        const auto titles = [](const char* caption) { return TitleBlock(QString::fromLatin1(caption)); };
        const QStringList emptyLineAndHeading{"", "heading"};
        QTest::newRow("training details")
            << opener<CRepTrainingDetails>("Training Details Report") << 75.0 << 5.0
            << titles("Training Details Report") + QStringList{"heading"};
        QTest::newRow("training needs")
            << opener<CRepTrainingNeeds>("Training Needs Report") << 70.0 << 5.0
            << titles("Training Needs Report") + QStringList{"#E#Outstanding Needs Only", "heading"};
        // The course line, or the section under way with its heading, follows the titles.
        QTest::newRow("training cost detail") << opener<CRepTrainingCostDetail>("Training Cost Detail Report")
                                              << 75.0 << 26.0 << titles("Training Cost Detail Report");
        QTest::newRow("course delegates") << opener<CRepCourseDelegates>("Course Delegates Report") << 75.0
                                          << 26.0 << titles("Course Delegates Report");
        QTest::newRow("course diary") << opener<CRepCourseDiary>("Course Diary") << 58.0 << 5.0
                                      << titles("Course Diary") + emptyLineAndHeading;
        QTest::newRow("course booking") << opener<CRepCourseBooking>("Course Booking Report") << 58.0 << 5.0
                                        << titles("Course Booking Report") + emptyLineAndHeading;
        QTest::newRow("course action diary")
            << actionDiary<CRepCourseActionDiary>("Course Action Diary") << 58.0 << 5.0
            << QStringList{"#T#Fixture & Sons 100% Ltd", "#T#Course Action Diary Dates Until - 31/03/2025",
                           "", "", "heading"};
        QTest::newRow("delegate action diary")
            << actionDiary<CRepDelegateActionDiary>("Delegate Action Diary") << 58.0 << 5.0
            << QStringList{"#T#Fixture & Sons 100% Ltd", "#T#Delegate Action Diary Dates Until - 31/03/2025",
                           "", "", "heading"};
        QTest::newRow("standard courses") << opener<CRepStandardCourses>("Standard Courses Report") << 58.0
                                          << 5.0 << titles("Standard Courses Report") + emptyLineAndHeading;
        QTest::newRow("standard training needs")
            << opener<CRepStandardTrainingNeeds>("Standard Training Needs Report") << 58.0 << 5.0
            << titles("Standard Training Needs Report") + emptyLineAndHeading;
        QTest::newRow("training records") << Opener([](ReportCompany& c) -> std::unique_ptr<CReportView> {
            auto view = c.open<CRepTrain>(QStringLiteral("Training Report"));
            period(*view, QStringLiteral("01/01/2024"), QStringLiteral("31/12/2024"));
            return view;
        }) << 95.0 << 14.0 << titles("Training Report") + emptyLineAndHeading;
        // A holder or type line follows the titles, or an empty line and the heading.
        QTest::newRow("training budget") << Opener([](ReportCompany& c) -> std::unique_ptr<CReportView> {
            auto view = c.open<CRepTrainingBudget>(QStringLiteral("Training Budget Report"));
            choose(*view, CRepTrainingBudget::IDC_YEAR, QStringLiteral("2025"));
            return view;
        }) << 114.0 << 10.0 << titles("Training Budget Report");
        QTest::newRow("training cost analysis summary")
            << Opener([](ReportCompany& c) -> std::unique_ptr<CReportView> {
                   auto view = c.open<CRepTrainingCostAnalysisSummary>(
                       QStringLiteral("Training Cost Analysis Summary Report"));
                   tick(*view, CRepTrainingCostAnalysisSummary::IDC_BREAKDOWN, true);
                   period(*view, QStringLiteral("01/01/2025"), QStringLiteral("31/12/2025"));
                   return view;
               })
            << 84.0 << 10.0 << titles("Training Cost Analysis Summary Report") + emptyLineAndHeading;
    }
    void breaksCleanly()
    {
        QFETCH(Opener, open);
        QFETCH(double, millimetres);
        QFETCH(double, span);
        QFETCH(QStringList, restart);
        VerifyPageBreaks(*f, open, millimetres, span, restart);
        PrintOnEveryPaper(*f, open);
    }
};

PERSONNEL_TEST(TrainingPageBreaksTest)
#include "tst_TrainingPageBreaks.moc"
