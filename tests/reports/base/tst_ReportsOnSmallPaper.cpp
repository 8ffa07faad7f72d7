#include "ApplicationPrinter.h"
#include "EmployeeListsCompany.h"
#include "MaskedEdit.h"
#include "ManagementCompany.h"
#include "PaperWalk.h"
#include "RecruitmentFixture.h"
#include "RepEmr.h"
#include "RepManagement.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "ReportRenderer.h"
#include "ReportViews.h"
#include "TestMain.h"
#include "TrainingReportCourses.h"
#include "VRCostAnalysisReport.h"
#include "VRRepVacancyCost.h"

#include <QCheckBox>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// How a page reads: down the paper, or across it with the lines' tops on its left edge (the
// footer's "Page" tells which, at the foot of what is read).
struct PageReading
{
    bool across = false;
    double smallest = 0;     // the least height of a line of type, in points
    double deepest = 0;      // how far down the page its last line above the footer ends
    double footerTop = 0;    // where the footer starts
    double top = 0;          // where the printable area starts
};

PageReading readPage(const PrintedPdfPage& page)
{
    PageReading reading;
    const PrintedPdfWord* footer = nullptr;
    for (const PrintedPdfWord& word : page.words)
        if (word.text == QLatin1String("Page"))
            footer = &word;
    if (!footer)
        return reading;
    reading.across = footer->box.center().x() > page.size.width() * 2 / 3;
    const auto down = [&](const QRectF& box) { return reading.across ? box.right() : box.bottom(); };
    const auto up = [&](const QRectF& box) { return reading.across ? box.left() : box.top(); };
    const auto height = [&](const QRectF& box) { return reading.across ? box.width() : box.height(); };
    reading.footerTop = up(footer->box);
    reading.top = 18.0;
    reading.smallest = 1e9;
    for (const PrintedPdfWord& word : page.words) {
        reading.smallest = qMin(reading.smallest, height(word.box));
        if (down(word.box) <= reading.footerTop + 0.5)
            reading.deepest = qMax(reading.deepest, down(word.box));
    }
    return reading;
}

// Every report, with the fixture company whose rows it reads: 0 the employee lists', 1 the
// recruitment reports', 2 the management report's, 3 the training reports'.
const struct
{
    const char* viewClass;
    int company;
} kEveryReport[] = {
    {"CRepAbs", 0}, {"CRepManagement", 2}, {"CRepAge", 0}, {"CRepAbsenceSummary", 0},
    {"CRepAbsenceSummaryReason", 0}, {"CRepAttendance", 0}, {"CRepBen", 0}, {"CRepCar", 0},
    {"CRepDisciplinary", 0}, {"CRepDisciplinarySummary", 0}, {"CRepDisabled", 0}, {"CRepEthnic", 0},
    {"CRepGenderMix", 0}, {"CRepGrievance", 0}, {"CRepGrievanceSummary", 0}, {"CRepHolidayListDate", 0},
    {"CRepHolidayListEmployee", 0}, {"CRepLeaver", 0}, {"CRepLeaverSummary", 0}, {"CRepLOS", 0},
    {"CRepPhone", 0}, {"CRepPhoneDeptLoc", 0}, {"CRepEmployment", 0}, {"CRepJobs", 0}, {"CRepPay", 0},
    {"CRepNotes", 0}, {"CRepQualifications", 0}, {"CRepSkillsMatching", 0}, {"CRepPost", 0},
    {"CRepPostSummary", 0}, {"CRepEmployee", 0}, {"CRepEmr", 0}, {"CRepOpenEndedAbsences", 0},
    {"CRepTurnover", 0}, {"CRepRecruitmentCostAnalysisSummary", 1}, {"CVRRepByVacancySummary", 1},
    {"CVRRepCostTypeAnalysis", 1}, {"CVRRepCostTypeAnalysisByVacancy", 1}, {"CVRRepCostTypeSummary", 1},
    {"CVRRepVacancyCost", 1}, {"CVRReportDisabilityRep", 1}, {"CVRReportEthnicRep", 1},
    {"CVRReportGenderMix", 1}, {"CVRReportVacancyDetails", 1}, {"CVRReportVacancySummary", 1},
    {"CVRRepAgeProfile", 1}, {"CVRRepApplicantActionDiary", 1}, {"CVRRepMailMergeQueue", 1},
    {"CRepTrainingCostAnalysisSummary", 3}, {"CRepCourseActionDiary", 3}, {"CRepCourseBooking", 3},
    {"CRepCourseDelegates", 3}, {"CRepCourseDiary", 3}, {"CRepDelegateActionDiary", 3},
    {"CRepStandardCourses", 3}, {"CRepStandardTrainingNeeds", 3}, {"CRepTrain", 3}, {"CRepTrainingBudget", 3},
    {"CRepTrainingCostDetail", 3}, {"CRepTrainingDetails", 3}, {"CRepTrainingNeeds", 3},
};

} // namespace

// Reports printed through the printer onto paper narrower than their layout (A5, and 210 by
// 95 mm) are drawn smaller by one factor for the whole report, never below the least
// legible size, and their pages break where the smaller page ends, so that every page but
// the last is full.
class ReportsOnSmallPaperTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReportCompany> f;
    int m_company = -1;

    // The training reports' courses, and two whose descriptions are words of ordinary length
    // beside short codes, as a training department writes them.
    void addWordyCourses()
    {
        AddTrainingReportCourses(*f);
        f->exec(QStringLiteral(
            "INSERT INTO [DiariedCourse] ([DiariedCourseID], [CourseCode], [Description], [StartDate], [EndDate], "
            "[Duration], [Internal], [MaximumPlaces], [MinimumPlaces], [Status], [Type]) VALUES "
            "(11, 'MGT-101', 'Introduction to Management', #2025-10-06 00:00:00#, #2025-10-07 00:00:00#, 2, FALSE, "
            "8, 1, 'Scheduled', 'Standard'), "
            "(12, 'EXPO', 'Personnel Management Exhibition', #2025-10-20 00:00:00#, #2025-10-20 00:00:00#, 1, FALSE, "
            "4, 1, 'Scheduled', 'Conference')"));
        f->exec(QStringLiteral("INSERT INTO [DelegatePlace] ([DiariedCourseID], [EmployeeID], [Status]) VALUES "
                               "(11, 1, 'Scheduled'), (12, 2, 'Scheduled')"));
    }

    // The fixture company of a report: each adds to the shared one what its report reads.
    void companyFor(int kind) { company(kind == 0 ? 0 : kind == 3 ? 2 : 1); }
    void company(int company)
    {
        if (company == m_company)
            return;
        f.reset();
        f = std::make_unique<ReportCompany>();
        if (company == 0)
            AddEmployeeListRows(*f);
        else if (company == 1)
            AddVacancies(*f);
        else if (company == 2)
            AddManagementCompany(*f);
        else
            addWordyCourses();
        m_company = company;
    }

    // A report as its menu command opens it, with the widest criteria its form offers: a long
    // period, leavers included.
    std::unique_ptr<CReportView> openEvery(const char* viewClass)
    {
        const ReportViewFactory make = FindReportView(viewClass);
        if (!make)
            return nullptr;
        std::unique_ptr<CView> made(make());
        auto* view = dynamic_cast<CReportView*>(made.get());
        if (!view)
            return nullptr;
        made.release();
        std::unique_ptr<CReportView> report(view);
        f->openView(view, QString::fromLatin1(viewClass));
        if (auto* start = view->GetDlgItem<CMaskedEdit>(CReportView::IDC_START_DATE))
            start->SetData(QStringLiteral("01/01/1990"));
        if (auto* end = view->GetDlgItem<CMaskedEdit>(CReportView::IDC_END_DATE))
            end->SetData(QStringLiteral("31/12/2030"));
        for (QCheckBox* box : view->findChildren<QCheckBox*>())
            if (box->text().contains(QStringLiteral("Leavers")) && !box->isChecked())
                box->click();
        return report;
    }

    std::unique_ptr<CReportView> open(int kind)
    {
        companyFor(kind);
        switch (kind) {
        case 0:
            return f->open<CRepEmr>(QStringLiteral("Emergency Contact List"));
        case 1:
            return f->open<CVRRepVacancyCost>(QStringLiteral("Recruitment Vacancy Cost Details Report"));
        case 2:
            return f->open<CVRRepCostTypeAnalysis>(QStringLiteral("Recruitment Cost Type Analysis Report"));
        default: {
            auto view = f->open<CRepManagement>(QStringLiteral("Management Report"));
            ReportCriteria::period(*view, QStringLiteral("01/01/2025"), QStringLiteral("31/12/2025"));
            return view;
        }
        }
    }

    // The report printed through File, Print into a PDF on the paper; the printer's page is
    // left as it was.
    QList<PrintedPdfPage> printed(CReportView& view, const QPageSize& paper, const QString& pdf)
    {
        QPrinter& printer = ApplicationPrinter();
        const QPageLayout saved = printer.pageLayout();
        printer.setPageSize(paper);
        PrintToPdf(view, pdf);
        printer.setPageLayout(saved);
        return PrintedPdfPages(pdf);
    }

private slots:
    void cleanupTestCase() { f.reset(); }

    void legibleAndFull_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QPageSize>("paper");
        const QPageSize a5(QPageSize::A5);
        const QPageSize strip(QSizeF(210, 95), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
        const char* const names[] = {"emergency contacts", "vacancy cost details", "cost type analysis",
                                     "management report"};
        for (int kind = 0; kind < 4; ++kind) {
            QTest::newRow(qPrintable(QStringLiteral("%1, A5").arg(QLatin1String(names[kind])))) << kind << a5;
            QTest::newRow(qPrintable(QStringLiteral("%1, 210 x 95 mm").arg(QLatin1String(names[kind]))))
                << kind << strip;
        }
    }
    void legibleAndFull()
    {
        QFETCH(int, kind);
        QFETCH(QPageSize, paper);
        QTemporaryDir dir;
        auto view = open(kind);
        view->show();
        QVERIFY(view->UpdateData(true));
        // The type of the report at full size, on A4 turned as the report turns it: the
        // smallest line of it is the body's 0.12 inch.
        const QList<PrintedPdfPage> a4 = printed(*view, QPageSize(QPageSize::A4), dir.filePath(QStringLiteral("a4.pdf")));
        QVERIFY(!a4.isEmpty());
        const double fullSize = readPage(a4.first()).smallest;
        QVERIFY(fullSize > 0);
        const double least = fullSize * CReportRenderer::LeastPoints / 8.64;

        const QList<PrintedPdfPage> pages = printed(*view, paper, dir.filePath(QStringLiteral("small.pdf")));
        QVERIFY(!pages.isEmpty());
        QCOMPARE(f->messages, QStringList());
        double firstSize = 0;
        for (qsizetype n = 0; n < pages.size(); ++n) {
            const PageReading page = readPage(pages[n]);
            QVERIFY2(page.smallest > 0, qPrintable(QStringLiteral("page %1 has no footer").arg(n + 1)));
            const double points = page.smallest * 8.64 / fullSize;
            QVERIFY2(page.smallest >= least - 0.05,
                     qPrintable(QStringLiteral("page %1 is drawn at %2 pt").arg(n + 1).arg(points, 0, 'f', 2)));
            if (n == 0)
                firstSize = page.smallest;
            QVERIFY2(qAbs(page.smallest - firstSize) < 0.05,
                     qPrintable(QStringLiteral("page %1 is drawn at %2 pt, page 1 at %3 pt")
                                    .arg(n + 1)
                                    .arg(points, 0, 'f', 2)
                                    .arg(firstSize * 8.64 / fullSize, 0, 'f', 2)));
            // A page goes on to its foot while the report goes on. On a page about 80 mm deep a
            // section's title, column heading, first row and totals, which the writer keeps
            // together, take a third of it: there the page is to be half full at least.
            const double depth = page.footerTop - page.top;
            const double full = depth < ShortPaperPoints ? 0.5 : 2.0 / 3;
            if (n + 1 < pages.size())
                QVERIFY2(page.deepest - page.top >= depth * full,
                         qPrintable(QStringLiteral("page %1 of %2 ends %3 pt down its %4 pt")
                                        .arg(n + 1)
                                        .arg(pages.size())
                                        .arg(page.deepest - page.top, 0, 'f', 1)
                                        .arg(depth, 0, 'f', 1)));
        }
        // The printer keeps the turn and the paper the user set.
        QCOMPARE(ApplicationPrinter().pageLayout().orientation(), QPageLayout::Portrait);
    }

    // Every report on the narrow 130 by 200 mm paper and on a card 130 by 76 mm, upright and
    // turned: a text that is whole on A4 is whole there too (a cell too narrow for it at the
    // least legible size wraps, a row breaking onto a page of its own keeps its columns), or
    // the report says before printing that it cannot be printed legibly there.
    void nothingCutOnNarrowPaper_data()
    {
        QTest::addColumn<int>("report");
        QTest::addColumn<QPageLayout::Orientation>("turn");
        QTest::addColumn<QSizeF>("paper");
        for (const QSizeF paper : {QSizeF(130, 200), QSizeF(130, 76)})
            for (int n = 0; n < int(std::size(kEveryReport)); ++n)
                for (const auto turn : {QPageLayout::Portrait, QPageLayout::Landscape})
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2 x %3 mm, %4")
                                                 .arg(QLatin1String(kEveryReport[n].viewClass))
                                                 .arg(paper.width())
                                                 .arg(paper.height())
                                                 .arg(turn == QPageLayout::Portrait ? QStringLiteral("upright")
                                                                                    : QStringLiteral("turned"))))
                        << n << turn << paper;
    }
    void nothingCutOnNarrowPaper()
    {
        QFETCH(int, report);
        QFETCH(QPageLayout::Orientation, turn);
        QFETCH(QSizeF, paper);
        company(kEveryReport[report].company);
        auto view = openEvery(kEveryReport[report].viewClass);
        QVERIFY(view);
        view->show();
        QVERIFY(view->UpdateData(true));
        const QPageSize narrow(paper, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
        const QStringList cut = WordsCutOnPaper(*f, *view, narrow, turn);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n  "))));
        QCOMPARE(ApplicationPrinter().pageLayout().orientation(), QPageLayout::Portrait);
    }

    // The course diary on 130 by 200 mm, either way up: printed without a message, its
    // descriptions wrapped between their words while the short codes beside them give up
    // their blanks.
    void courseDiaryWordsWholeOnNarrowPaper_data()
    {
        QTest::addColumn<QPageLayout::Orientation>("turn");
        QTest::newRow("upright") << QPageLayout::Portrait;
        QTest::newRow("turned") << QPageLayout::Landscape;
    }
    void courseDiaryWordsWholeOnNarrowPaper()
    {
        QFETCH(QPageLayout::Orientation, turn);
        company(3);
        auto view = openEvery("CRepCourseDiary");
        QVERIFY(view);
        view->show();
        QVERIFY(view->UpdateData(true));
        const QStringList words = PrintedWords(
            *f, *view, QPageSize(QSizeF(130, 200), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
            turn);
        QCOMPARE(f->messages, QStringList());
        QVERIFY(!words.isEmpty());
        const QList<std::pair<const char*, qsizetype>> expected{
            {"Introduction", 1}, {"Management", 2}, {"Personnel", 1}, {"Exhibition", 1}, {"Conference", 1},
            {"MGT-101", 1}, {"EXPO", 1}};
        for (const auto& [word, times] : expected)
            QVERIFY2(words.count(QLatin1String(word)) == times,
                     qPrintable(QStringLiteral("\"%1\" printed %2 times")
                                    .arg(QLatin1String(word))
                                    .arg(words.count(QLatin1String(word)))));
    }
};

PERSONNEL_TEST(ReportsOnSmallPaperTest)
#include "tst_ReportsOnSmallPaper.moc"
