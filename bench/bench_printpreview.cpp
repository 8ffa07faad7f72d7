// Printing from a print preview: the phone list of a demo company of 20,000 employees
// (several hundred pages) written once, previewed, and Print pressed in the preview, the
// print dialog choosing a PDF file; against the same pages drawn into a PDF by the renderer
// in a plain loop. While it prints, a queued event goes round the window's event loop; the
// longest wait is reported. Then the same for a print of 3,000 pages (the list's pages over
// and over), whose file is large enough that its end (the file checked and put under its
// name) shows in the window's wait.

#include "ApplicationPrinter.h"
#include "BenchCompany.h"
#include "CommonDialogs.h"
#include "DC.h"
#include "PrintInfo.h"
#include "PrintPreview.h"
#include "Printable.h"
#include "RepPhone.h"
#include "ReportFonts.h"
#include "ReportRenderer.h"

#include <QAction>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace bench_printpreview {
namespace {

const int kEmployees = BenchRun::Size(20000, 200);
const int kRuns = BenchRun::Runs(3);
const int kLargePages = BenchRun::Size(3000, 20);

// The report's page drawn as page n of a print of any length: its pages over and over.
int filePage(const CReportFile& file, int n)
{
    return (n - 1) % file.GetPageCount() + 1;
}

// The pages of a written report file, each drawn by the renderer: what a report view prints,
// without writing the report again for the print.
class FilePages : public CPrintable
{
public:
    explicit FilePages(const CReportFile& file, int pages = 0)
        : m_file(file), m_pages(pages > 0 ? pages : file.GetPageCount())
    {
    }

    bool OnPreparePrinting(CPrintInfo* pInfo) override
    {
        pInfo->SetMaxPage(unsigned(m_pages));
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC* pDC, CPrintInfo*) override
    {
        pDC->SetMapMode(MM_HIENGLISH);
        m_fonts.MeasureLineHeights(*pDC);
    }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override
    {
        CPrintable::OnPrepareDC(pDC, pInfo);
        pDC->SetMapMode(MM_HIENGLISH);
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        const int page = filePage(m_file, int(pInfo->m_nCurPage));
        CReportRenderer(*pDC, m_fonts, pInfo->m_rectDraw)
            .DrawPage(m_file.GetPath(), m_file.GetPageOffset(page), page, m_file.GetPageCount(),
                      QDate::currentDate());
    }

private:
    const CReportFile& m_file;
    const int m_pages;
    CReportFonts m_fonts;
};

// The same pages drawn into a PDF by the renderer, one after another.
// ended: how long the painter's end took (the PDF engine writes the file's trailer there).
double plainLoop(const CReportFile& file, const QString& pdf, int pages = 0, double* ended = nullptr)
{
    if (pages <= 0)
        pages = file.GetPageCount();
    QElapsedTimer timer;
    timer.start();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(ApplicationPrinter().pageLayout());
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QPainter painter(&printer);
    CReportFonts fonts;
    CDC dc(&painter);
    dc.SetPrinting(true);
    dc.SetMapMode(MM_HIENGLISH);
    fonts.MeasureLineHeights(dc);
    const CRect rect = dc.DPtoLP(CRect{0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES)});
    for (int n = 1; n <= pages; ++n) {
        if (n > 1)
            printer.newPage();
        const int page = filePage(file, n);
        dc.SetMapMode(MM_HIENGLISH);
        CReportRenderer(dc, fonts, rect)
            .DrawPage(file.GetPath(), file.GetPageOffset(page), page, file.GetPageCount(),
                      QDate::currentDate());
    }
    QElapsedTimer end;
    end.start();
    painter.end();
    if (ended)
        *ended = double(end.nsecsElapsed()) / 1e6;
    return double(timer.nsecsElapsed()) / 1e6;
}

using Printed = ProgramBench::WindowWait;

// The preview opened on the pages, then its Print pressed; until the PDF file is there.
Printed printFromPreview(FilePages& pages, QWidget& window, const QString& pdf)
{
    QFile::remove(pdf);
    pages.DoFilePrintPreview(&window);
    CPrintPreview* preview = pages.GetPrintPreview();
    if (!preview)
        throw std::runtime_error("no preview");
    QAction* print = nullptr;
    for (QAction* action : preview->findChildren<QAction*>())
        if (action->text() == QLatin1String("&Print..."))
            print = action;
    if (!print)
        throw std::runtime_error("the preview has no Print");
    QCoreApplication::processEvents();
    SetPrintDialogHook([pdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return IDOK;
    });
    QElapsedTimer bound;
    bound.start();
    const Printed printed = ProgramBench::TimedOnWindow(
        [&] { print->trigger(); }, [&] { return QFile::exists(pdf) || bound.elapsed() >= 600000; }, 50);
    SetPrintDialogHook(nullptr);
    if (!QFile::exists(pdf))
        throw std::runtime_error("the print wrote no file");
    return printed;
}

} // namespace

int run(int argc, char** argv)
{
    return ProgramBench::Main(argc, argv, "bench_printpreview", [](const QTemporaryDir& dir) {
        const QString connect = ProgramBench::DemoCompany(dir, kEmployees);
        CKybApp app;
        app.SetDataSourceName(connect);
        ProgramBench::RunAsAdministrator(app);
        ApplicationPrinter().setOutputFormat(QPrinter::PdfFormat);

        CRepPhone view;
        view.OnInitialUpdate();
        view.setWindowTitle(QStringLiteral("Internal Phone List"));
        view.show();
        if (!view.UpdateData(true) || !view.RegenerateReportFile(false))
            throw std::runtime_error("the phone list was not written");
        const CReportFile& file = view.GetReportFile();
        FilePages pages(file);

        double plain = 1e300;
        Printed printed{1e300, 0};
        for (int run = 0; run < kRuns; ++run) {
            plain = std::min(plain, plainLoop(file, dir.filePath(QStringLiteral("plain.pdf"))));
            const Printed one = printFromPreview(pages, view, dir.filePath(QStringLiteral("printed.pdf")));
            printed.ms = std::min(printed.ms, one.ms);
            printed.longestWait = std::max(printed.longestWait, one.longestWait);
        }
        std::printf(
            "printpreview Print in the preview of %d pages: the pages drawn in a plain loop %7.1f ms, "
            "printed %7.1f ms, longest wait of the window %6.1f ms (goal <= 200 ms), ratio %.2f (goal <= "
            "3)\n",
            file.GetPageCount(), plain, printed.ms, printed.longestWait, printed.ms / plain);

        FilePages large(file, kLargePages);
        double painterEnd = 0;
        const double largePlain =
            plainLoop(file, dir.filePath(QStringLiteral("plain.pdf")), kLargePages, &painterEnd);
        const Printed largePrinted =
            printFromPreview(large, view, dir.filePath(QStringLiteral("printed.pdf")));
        std::printf(
            "printpreview Print in the preview of %d pages to a PDF file of %.0f MB, its end included: the "
            "pages drawn in a plain loop %7.1f ms (the painter's end %.1f ms), printed %7.1f ms, longest "
            "wait of the window %6.1f ms "
            "(goal <= 200 ms), ratio %.2f (goal <= 3)\n",
            kLargePages, double(QFileInfo(dir.filePath(QStringLiteral("printed.pdf"))).size()) / 1e6,
            largePlain, painterEnd, largePrinted.ms, largePrinted.longestWait, largePrinted.ms / largePlain);
        return BenchRun::Exit(printed.ms / plain <= 3 && printed.longestWait <= 200 &&
                              largePrinted.ms / largePlain <= 3 && largePrinted.longestWait <= 200);
    });
}

} // namespace bench_printpreview
