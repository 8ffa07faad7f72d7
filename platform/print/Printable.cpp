#include "Printable.h"

#include "ApplicationPrinter.h"
#include "CommonDialogs.h"
#include "DC.h"
#include "MessageBox.h"
#include "PrintInfo.h"
#include "PrintPreview.h"
#include "PrintProgress.h"
#include "PrintToFile.h"

#include <QPainter>
#include <QPrinter>
#include <optional>

CPrintable::~CPrintable()
{
    if (m_pPreview) {
        m_pPreview->Detach();
        m_pPreview->close();
    }
}

CPrintPreview* CPrintable::GetPrintPreview() const
{
    return m_pPreview;
}

void CPrintable::CompletePrintPreview()
{
    if (m_pPreview)
        m_pPreview->DrawAllPages();
}

void CPrintable::ClosePrintPreview()
{
    if (m_pPreview)
        m_pPreview->close();
}

bool CPrintable::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void CPrintable::OnPrepareDC(CDC*, CPrintInfo* pInfo)
{
    // A job the view refused as it began (OnBeginPrinting) prints nothing.
    if (pInfo)
        pInfo->m_bContinuePrinting =
            !pInfo->m_bFailed && (pInfo->GetMaxPage() != 0xFFFF || pInfo->m_nCurPage == 1);
}

void CPrintable::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo)
{
    OnEndPrinting(pDC, pInfo);
}

void CPrintable::EndPrintPreview(CDC* pDC, CPrintInfo* pInfo)
{
    OnEndPrintPreview(pDC, pInfo);
}

bool CPrintable::DoPreparePrinting(CPrintInfo* pInfo)
{
    if (pInfo->m_bPreview)
        return true;
    QPrinter& printer = ApplicationPrinter();
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
    if (PrintDialog(printer, m_pPrintParent) != IDOK)
        return false;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        pInfo->SetFromPage(printer.fromPage());
        pInfo->SetToPage(printer.toPage());
    }
    return true;
}

int CPrintable::PrintPages(QPrinter& printer, CPrintInfo* pInfo)
{
    // The painter starts with the first page that is printed, so that a job that ends
    // before it prints nothing, not a blank sheet; until then the view is asked on the
    // printer's information context.
    CPrintToFile toFile(printer);
    CDC info(&printer);
    info.SetPrinting(true);
    QPainter painter;
    std::optional<CDC> page;
    OnBeginPrinting(&info, pInfo);
    // The last page is asked for again at every page: a view learns its page count while it
    // prints its first page, and without a range chosen by the user the job follows it. The
    // view ends the job earlier through OnPrepareDC, or through OnPrint when it cannot draw.
    // A print says how far it is and can be cancelled; its pages are drawn on the window's
    // thread, the program's events handled between them. A preview draws a page at a time.
    std::optional<CPrintProgress> progress;
    if (!pInfo->m_bPreview)
        progress.emplace(m_pPrintParent);
    bool cancelled = false;
    int printed = 0;
    for (unsigned n = pInfo->GetFromPage(); n <= pInfo->GetToPage(); ++n) {
        pInfo->m_nCurPage = n;
        OnPrepareDC(page ? &*page : &info, pInfo);
        if (!pInfo->m_bContinuePrinting)
            break;
        if (!page) {
            if (QString failure; !toFile.Begin(painter, &failure)) {
                if (!failure.isEmpty())
                    AfxMessageBox(failure, MB_OK | MB_ICONEXCLAMATION);
                return -1;
            }
            page.emplace(&painter);
            page->SetPrinting(true);
            OnPrepareDC(&*page, pInfo);
        } else {
            printer.newPage();
        }
        pInfo->m_rectDraw =
            page->DPtoLP(CRect{0, 0, page->GetDeviceCaps(HORZRES), page->GetDeviceCaps(VERTRES)});
        OnPrint(&*page, pInfo);
        ++printed;
        if (!pInfo->m_bContinuePrinting)
            break;
        if (progress && !progress->Printed(n, pInfo->GetToPage())) {
            cancelled = true;
            break;
        }
    }
    if (progress && !cancelled && printed > 0 && !progress->Ended())
        cancelled = true;
    if (!pInfo->m_bPreview)
        OnEndPrinting(page ? &*page : &info, pInfo);
    page.reset();
    if (!painter.isActive())
        return printed;
    // A cancelled print is abandoned: a printer's job where the printer's engine can abort it,
    // and the pages drawn to file are never put under the chosen name, which keeps what it had.
    if (cancelled)
        printer.abort();
    // The engine's end writes only the file's last table (some tens of ms for thousands of
    // pages), so it stays here with the painter; the file's check and copy grow with the file,
    // so they go off the window's thread while the progress stands.
    const bool ended = painter.end();
    // A job a page of which could not be drawn leaves the file as it was; the view has said why.
    QString failure;
    bool saved = true;
    if (ended && !cancelled && !pInfo->m_bFailed)
        saved = progress
                    ? toFile.Commit(&failure,
                                    [&](const std::function<bool()>& work) { return progress->Saving(work); })
                    : toFile.Commit(&failure);
    progress.reset();
    if (!saved)
        AfxMessageBox(failure, MB_OK | MB_ICONEXCLAMATION);
    return printed;
}

void CPrintable::DoFilePrint(QWidget* parent)
{
    CompletePrintPreview();
    m_pPrintParent = parent;
    CPrintInfo info;
    if (OnPreparePrinting(&info))
        PrintPages(*JobPrinter(info.m_turn), &info);
    m_pPrintParent = nullptr;
}

void CPrintable::DoFilePrintPreview(QWidget* parent)
{
    m_pPrintParent = parent;
    auto info = std::make_unique<CPrintInfo>();
    info->m_bPreview = true;
    ClosePrintPreview();
    if (OnPreparePrinting(info.get()))
        m_pPreview = CPrintPreview::Open(*this, std::move(info), parent);
    m_pPrintParent = nullptr;
}
