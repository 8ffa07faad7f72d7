#include "ApplicationPrinter.h"
#include "EmployeeListsCompany.h"
#include "ManagementCompany.h"
#include "PaperWalk.h"
#include "RecruitmentFixture.h"
#include "RepEmr.h"
#include "RepManagement.h"
#include "ReportCompany.h"
#include "ReportCriteria.h"
#include "ReportRenderer.h"
#include "TestMain.h"
#include "VRCostAnalysisReport.h"
#include "VRRepVacancyCost.h"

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

    // The fixture company of a report: each adds to the shared one what its report reads.
    void companyFor(int kind)
    {
        const int company = kind == 0 ? 0 : kind == 3 ? 2 : 1;
        if (company == m_company)
            return;
        f.reset();
        f = std::make_unique<ReportCompany>();
        if (company == 0)
            AddEmployeeListRows(*f);
        else if (company == 1)
            AddVacancies(*f);
        else
            AddManagementCompany(*f);
        m_company = company;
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
};

PERSONNEL_TEST(ReportsOnSmallPaperTest)
#include "tst_ReportsOnSmallPaper.moc"
