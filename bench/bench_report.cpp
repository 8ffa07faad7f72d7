// A 1,000-page report: written through the report file, then every page drawn into a PDF
// by the renderer, against drawing the same texts at the same places with plain QPainter
// calls from memory (no file, no parsing, no measuring); and the export of the same file.
// Each figure is the best of alternated runs; the ratio is to the plain drawing.

#include "ApplicationPrinter.h"
#include "BenchRun.h"
#include "DC.h"
#include "PrintInfo.h"
#include "ReportExport.h"
#include "ReportFile.h"
#include "ReportFonts.h"
#include "ReportRenderer.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench_report {
namespace {

// generate stops when this many pages are full, and the page loops and footers count on exactly
// that number.
const int kPages = BenchRun::Size(1000, 20);
const int kRuns = BenchRun::Runs(3);

// The spaces padding each title set the column widths. Callers strip the three characters of "#C#"
// and the closing comma and newline, which leaves six titles and no empty seventh.
const QString kHeading = QStringLiteral(
    "#C#Employee            ,Department     ,Start Date  ,Days  ,Amount      ,Reason                ,\n");

// One text as the plain drawing puts it: its font and its top left corner.
struct Text
{
    // Points into the CReportFonts given to generate, which must outlive the report.
    CFont* font;
    int x;
    // Negative below the top of the page, as in MM_HIENGLISH, in thousandths of an inch.
    int y;
    QString text;
};
using Page = std::vector<Text>;

// The same report twice: as a file for the renderer and the export, and as placed texts for the
// plain drawing. Page n of the file is pages[n - 1].
struct Report
{
    CReportFile file;
    std::vector<Page> pages;
};

// The page of the printer in thousandths of an inch. Since y grows upwards in this mapping mode,
// the bottom is negative: about -11000 for a height of 11 inches.
CRect drawRect()
{
    CDC dc(&ApplicationPrinter());
    dc.SetMapMode(MM_HIENGLISH);
    return dc.DPtoLP(CRect{0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES)});
}

// Writes the report and, beside it, the texts of each page where the renderer will put them.
void generate(Report& report, CReportFonts& f, const CRect& rect)
{
    CReportFile& file = report.file;
    // The sign is turned because the bottom is negative and a height is wanted.
    file.Create(-rect.bottom, f.m_nFooterHeight);
    const QString head = QStringLiteral("#T#Talbrix Holdings Limited\n#T#Absence Report\n\n\n") + kHeading;
    // Seven edges for six columns: the text of column i starts at columns[i] and must end before
    // columns[i + 1]. A heading 1500 wide with an average character of 80 puts the second edge at
    // 1 + 1500 + 80 = 1581.
    std::vector<int> columns{1};
    for (const QString& title : kHeading.mid(3).chopped(2).split(QLatin1Char(',')))
        columns.push_back(columns.back() + f.m_fontHeading.GetTextWidth(title) +
                          f.m_fontHeading.GetTextMetrics().tmAveCharWidth);
    const int bodyAve = f.m_fontBody.GetTextMetrics().tmAveCharWidth;
    // Lays out in memory what the head holds in the file: two titles, two blank lines, the column
    // headings. Returns the depth at which the first row begins; a change to the head must be made
    // here too.
    const auto startPage = [&] {
        Page page;
        int y = 0;
        for (const QString& title :
             {QStringLiteral("Talbrix Holdings Limited"), QStringLiteral("Absence Report")}) {
            page.push_back({&f.m_fontTitle, 1, -(y + f.m_nTitleHeight), title});
            y += f.m_nTitleHeight;
        }
        y += 2 * f.m_nBodyHeight;
        const QStringList titles = kHeading.mid(3).chopped(2).split(QLatin1Char(','));
        for (int i = 0; i < titles.size(); ++i)
            page.push_back({&f.m_fontHeading, columns[i], -(y + f.m_nHeadingHeight), titles[i]});
        report.pages.push_back(std::move(page));
        return y + f.m_nHeadingHeight;
    };
    file.WriteReportLine(head);
    int y = startPage();
    file.SetPosition(y);
    // The loop below does not write the head after NewPage, so the file is given it here together
    // with the depth it takes up.
    file.SetRestart(head, y);
    static const QStringList names = {QStringLiteral("Abbott, Jennifer"),
                                      QStringLiteral("Okonkwo-Barrington, Christopher"),
                                      QStringLiteral("Smith, Li"), QStringLiteral("Fairweather, Marguerite")};
    static const QStringList reasons = {QStringLiteral("Sickness"),
                                        QStringLiteral("Annual leave carried forward"),
                                        QStringLiteral("Training"), QStringLiteral("Compassionate")};
    // Has no row limit: it ends when the last of the kPages pages has no room for another row.
    for (int row = 0;; ++row) {
        if (file.NeedsNewPage(f.m_nBodyHeight, 4, false)) {
            if (file.GetPageCount() == kPages)
                break;
            file.NewPage();
            // Goes with NewPage, so that the pages in memory stay in step with those in the file.
            y = startPage();
        }
        const QString name = names[row % names.size()];
        const QString days = QString::number(row % 17 + 1);
        const QString amount = QString::asprintf("%.2f", (row % 1000) * 12.37);
        // The "~" goes only into the file. The plain drawing puts the same two cells, days and
        // amount, against the right edge of their columns itself.
        file.WriteRow(CReportFile::Row(u"#L#", {name, QStringLiteral("SALES"), QStringLiteral("01/03/2026"),
                                                QLatin1Char('~') + days, QLatin1Char('~') + amount,
                                                reasons[row % reasons.size()]}),
                      f.m_nBodyHeight, 4, false);
        // The plain drawing gets its texts cut and placed already.
        Page& page = report.pages.back();
        const int top = -(y + f.m_nBodyHeight);
        const QStringList cells = {name, QStringLiteral("SALES"), QStringLiteral("01/03/2026")};
        for (int i = 0; i < 3; ++i) {
            QString text = cells[i];
            // Cuts characters off the end until the text stops one average character short of the
            // next column. With edges at 1 and 1581 and an average of 80, it may reach 1501.
            while (columns[i] + f.m_fontBody.GetTextWidth(text) > columns[i + 1] - bodyAve)
                text.chop(1);
            page.push_back({&f.m_fontBody, columns[i], top, text});
        }
        // Right-aligned: columns[4] is the right edge of Days. An edge at 4000, a gap of 70 and a
        // text 130 wide give x = 3800.
        page.push_back({&f.m_fontBody, columns[4] - bodyAve - f.m_fontBody.GetTextWidth(days), top, days});
        page.push_back(
            {&f.m_fontBody, columns[5] - bodyAve - f.m_fontBody.GetTextWidth(amount), top, amount});
        QString reason = reasons[row % reasons.size()];
        while (columns[5] + f.m_fontBody.GetTextWidth(reason) > columns[6] - bodyAve)
            reason.chop(1);
        page.push_back({&f.m_fontBody, columns[5], top, reason});
        y += f.m_nBodyHeight;
    }
    file.Close();
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    for (size_t n = 0; n < report.pages.size(); ++n) {
        // Adding to the negative bottom moves up the page. With a bottom of -11000 and a footer
        // height of 120, the page number is at -10760 and the date below it at -10880.
        report.pages[n].push_back({&f.m_fontFooter, 1, rect.bottom + 2 * f.m_nFooterHeight,
                                   QString::asprintf("Page %d of %d", int(n + 1), kPages)});
        report.pages[n].push_back({&f.m_fontFooter, 1, rect.bottom + f.m_nFooterHeight, today});
    }
}

// Runs a drawing of every page into a PDF and returns its time in milliseconds.
double printPdf(const QString& path, const std::function<void(QPainter&, int)>& drawPage)
{
    QPrinter& printer = ApplicationPrinter();
    // Set before the painter opens, since that is when the output starts. QPrinter writes PDF for
    // a name ending in .pdf.
    printer.setOutputFileName(path);
    QElapsedTimer timer;
    timer.start();
    QPainter painter(&printer);
    for (int page = 1; page <= kPages; ++page) {
        // Opening the painter already begins the first page; a call for it too would leave a blank
        // one in front.
        if (page > 1)
            printer.newPage();
        drawPage(painter, page);
    }
    // Ended inside the timing, because the PDF is completed here.
    painter.end();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int run(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const CRect rect = drawRect();
    CReportFonts fonts;
    {
        CDC dc(&ApplicationPrinter());
        dc.SetMapMode(MM_HIENGLISH);
        // generate places everything by these line heights, so they are measured first, in the
        // same mapping mode as the drawing.
        fonts.MeasureLineHeights(dc);
    }
    Report report;
    generate(report, fonts, rect);
    const qint64 bytes = QFileInfo(report.file.GetPath()).size();

    // Sets up a device context for each page, so that cost is part of the renderer's time. The
    // page's offset in the file tells it where to start reading.
    const auto renderer = [&](QPainter& painter, int page) {
        CDC dc(&painter);
        dc.SetPrinting(true);
        dc.SetMapMode(MM_HIENGLISH);
        CReportRenderer(dc, fonts, rect)
            .DrawPage(report.file.GetPath(), report.file.GetPageOffset(page), page, kPages,
                      QDate::currentDate());
    };
    const auto plain = [&](QPainter& painter, int page) {
        // Turns thousandths of an inch into the printer's dots: 1.2 at 1200 dpi.
        const double scale = painter.device()->logicalDpiX() / 1000.0;
        painter.setTransform(QTransform::fromScale(scale, scale));
        const CFont* font = nullptr;
        for (const Text& t : report.pages[page - 1]) {
            // The font is set only when it changes, which keeps the baseline cheap. It starts as
            // null, so each page sets its first one.
            if (t.font != font) {
                font = t.font;
                painter.setFont(font->GetQFont());
            }
            // QPainter's y grows downwards and names the baseline, so the sign is turned and the
            // ascent added: a top of -300 with an ascent of 90 is drawn at 390.
            painter.drawText(QPointF(t.x, -t.y + font->GetTextMetrics().tmAscent), t.text);
        }
    };
    double rendered = 1e300;
    double baseline = 1e300;
    double exported = 1e300;
    QElapsedTimer timer;
    for (int run = 0; run < kRuns; ++run) {
        baseline = std::min(baseline, printPdf(dir.filePath(QStringLiteral("plain.pdf")), plain));
        rendered = std::min(rendered, printPdf(dir.filePath(QStringLiteral("report.pdf")), renderer));
        timer.restart();
        CReportExport(QLatin1Char(','), true, true)
            .Export(report.file.GetPath(), dir.filePath(QStringLiteral("r.csv")));
        exported = std::min(exported, timer.nsecsElapsed() / 1e6);
    }
    if (qEnvironmentVariableIsSet("BENCH_REPORT_KEEP")) {
        // Without this the directory and its files are deleted when run returns.
        dir.setAutoRemove(false);
        std::printf("report     PDFs kept in %s\n", qPrintable(dir.path()));
    }
    std::printf("report     draw %d pages to PDF: plain QPainter %8.1f ms, renderer %8.1f ms (%.0f pages/s), "
                "ratio %.2f (goal <= 1.5)\n",
                kPages, baseline, rendered, kPages * 1000 / rendered, rendered / baseline);
    // Bytes divided by 1000 and by milliseconds are megabytes per second: 5,000,000 bytes in 100
    // ms give 50.
    std::printf("report     export the same %.1f MB file to .csv: %8.1f ms, %.1f MB/s\n", bytes / 1e6,
                exported, bytes / 1e3 / exported);
    // Only the drawing has a goal; the export is reported but does not affect the result.
    return BenchRun::Exit(rendered / baseline <= 1.5);
}

} // namespace bench_report
