#include "Printable.h"

#include "ApplicationPrinter.h"
#include "CommonDialogs.h"
#include "DC.h"
#include "MessageBox.h"
#include "PrintInfo.h"
#include "PrintPreview.h"

#include <QPainter>
#include <QPrinter>

CPrintable::~CPrintable()
{
    if (m_pPreview) {
        m_pPreview->Detach();
        m_pPreview->close();
    }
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
    if (pInfo)
        pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xFFFF || pInfo->m_nCurPage == 1;
}

void CPrintable::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo)
{
    OnEndPrinting(pDC, pInfo);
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
    QPainter painter;
    if (!painter.begin(&printer))
        return -1;
    CDC dc(&painter);
    dc.SetPrinting(true);
    OnBeginPrinting(&dc, pInfo);
    // The range as the job starts; the view ends it earlier through OnPrepareDC once it
    // knows its last page.
    const unsigned last = pInfo->GetToPage();
    int printed = 0;
    for (unsigned page = pInfo->GetFromPage(); page <= last; ++page) {
        pInfo->m_nCurPage = page;
        OnPrepareDC(&dc, pInfo);
        if (!pInfo->m_bContinuePrinting)
            break;
        if (printed > 0)
            printer.newPage();
        pInfo->m_rectDraw = dc.DPtoLP(CRect{0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES)});
        OnPrint(&dc, pInfo);
        ++printed;
    }
    if (!pInfo->m_bPreview)
        OnEndPrinting(&dc, pInfo);
    // A job without a page prints nothing, not a blank sheet.
    if (printed == 0 && !pInfo->m_bPreview)
        printer.abort();
    else
        painter.end();
    return printed;
}

void CPrintable::DoFilePrint(QWidget* parent)
{
    m_pPrintParent = parent;
    CPrintInfo info;
    if (OnPreparePrinting(&info))
        PrintPages(ApplicationPrinter(), &info);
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
