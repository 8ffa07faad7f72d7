#include "PreviewPages.h"

#include "DC.h"
#include "PrintInfo.h"
#include "Printable.h"

#include <QPainter>
#include <QPrinter>
#include <array>
#include <utility>

namespace {

// A recording surface that answers for the printer: page size, resolution and depth are
// the printer's at the moment the page is drawn (the preview's own, turned as its view asks), so
// fonts and lines are laid out in printer pixels and the picture replays them at any scale.
class PrinterPicture : public QPicture
{
public:
    explicit PrinterPicture(const QPrinter& printer)
    {
        m_metrics[PdmWidth] = printer.width();
        m_metrics[PdmHeight] = printer.height();
        m_metrics[PdmWidthMM] = printer.widthMM();
        m_metrics[PdmHeightMM] = printer.heightMM();
        m_metrics[PdmNumColors] = printer.colorCount();
        m_metrics[PdmDepth] = printer.depth();
        m_metrics[PdmDpiX] = printer.logicalDpiX();
        m_metrics[PdmDpiY] = printer.logicalDpiY();
        m_metrics[PdmPhysicalDpiX] = printer.physicalDpiX();
        m_metrics[PdmPhysicalDpiY] = printer.physicalDpiY();
        m_metrics[PdmDevicePixelRatio] = 1;
        m_metrics[PdmDevicePixelRatioScaled] = int(QPaintDevice::devicePixelRatioFScale());
    }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        return metric >= 0 && size_t(metric) < m_metrics.size() ? m_metrics[size_t(metric)] : 0;
    }

private:
    std::array<int, PdmDevicePixelRatioScaled + 1> m_metrics{};
};

} // namespace

CPreviewPages::CPreviewPages(CPrintable& view, CPrintInfo& info, QPrinter& printer)
    : m_pView(&view), m_info(info), m_printer(printer)
{
}

CPreviewPages::~CPreviewPages() = default;

void CPreviewPages::Detach()
{
    m_pView = nullptr;
    m_bFinished = true;
}

int CPreviewPages::GetKnownCount() const
{
    if (m_bFinished)
        return GetDrawnCount();
    if (m_bStarted && m_info.GetToPage() != 0xFFFF)
        return int(m_info.GetToPage() - m_info.GetFromPage() + 1);
    return -1;
}

const CPreviewPages::Page* CPreviewPages::Find(int page) const
{
    if (page >= 1 && page <= GetDrawnCount())
        return &m_pages[size_t(page - 1)];
    const auto ahead = m_outOfTurn.find(page);
    return ahead == m_outOfTurn.end() ? nullptr : &ahead->second;
}

CPreviewPages::Page* CPreviewPages::Find(int page)
{
    return const_cast<Page*>(std::as_const(*this).Find(page));
}

void CPreviewPages::Want(int page)
{
    if (m_wanted[1] != page)
        m_wanted = {m_wanted[1], page};
}

void CPreviewPages::Hold(int page)
{
    m_held.remove(page);
    m_held.push_back(page);
    for (auto it = m_held.begin(); int(m_held.size()) > kHeldPages && it != m_held.end();) {
        if (*it == m_wanted[0] || *it == m_wanted[1]) {
            ++it;
            continue;
        }
        if (Page* drawn = Find(*it))
            drawn->picture.reset();
        it = m_held.erase(it);
    }
}

bool CPreviewPages::Redraw(Page& drawn, int page)
{
    if (!m_bStarted || !m_pView)
        return false;
    std::optional<Page> again = Record(m_info.GetFromPage() + unsigned(page - 1));
    if (!again)
        return false;
    drawn.picture = std::move(again->picture);
    return true;
}

const QPicture* CPreviewPages::GetPage(int page)
{
    Page* drawn = Find(page);
    if (!drawn)
        return nullptr;
    Want(page);
    if (!drawn->picture && !Redraw(*drawn, page))
        return nullptr;
    Hold(page);
    return drawn->picture.get();
}

QRectF CPreviewPages::GetPaperRect(int page) const
{
    const Page* drawn = Find(page);
    return drawn ? drawn->paper : QRectF();
}

bool CPreviewPages::DrawUpTo(int page)
{
    while (GetDrawnCount() < page && DrawNext()) {
    }
    return GetDrawnCount() >= page;
}

bool CPreviewPages::DrawPage(int page)
{
    if (Find(page))
        return GetPage(page) != nullptr;
    Want(page);
    // The first page starts the job (a report view writes its report then); a count the view
    // has said lets the page be drawn alone, as the views draw any page asked for.
    const int known = GetKnownCount();
    if (!m_bStarted || m_bFinished || !m_pView || known < 0 || page <= GetDrawnCount() + 1)
        return DrawUpTo(page);
    if (page > known)
        return false;
    std::optional<Page> drawn = Record(m_info.GetFromPage() + unsigned(page - 1));
    if (!drawn)
        return false;
    m_outOfTurn.emplace(page, std::move(*drawn));
    Hold(page);
    return true;
}

bool CPreviewPages::DrawNext()
{
    if (m_bFinished || !m_pView)
        return false;
    if (!m_bStarted) {
        // The job begins as a print's does, on the printer's information context.
        m_bStarted = true;
        m_pInfoDC = std::make_unique<CDC>(&m_printer);
        m_pInfoDC->SetPrinting(true);
        m_pView->OnBeginPrinting(m_pInfoDC.get(), &m_info);
        m_nNext = m_info.GetFromPage();
    }
    if (m_nNext > m_info.GetToPage()) {
        m_bFinished = true;
        return false;
    }
    // A page drawn out of turn takes its place now, drawn once.
    const auto ahead = m_outOfTurn.find(GetDrawnCount() + 1);
    std::optional<Page> drawn;
    if (ahead != m_outOfTurn.end()) {
        drawn = std::move(ahead->second);
        m_outOfTurn.erase(ahead);
    } else {
        drawn = Record(m_nNext);
    }
    if (!drawn) {
        m_bFinished = true;
        return false;
    }
    const bool last = drawn->last;
    const bool held = drawn->picture != nullptr; // one drawn out of turn may have let it go
    m_pages.push_back(std::move(*drawn));
    if (held)
        Hold(GetDrawnCount());
    ++m_nNext;
    if (last)
        m_bFinished = true;
    return true;
}

std::optional<CPreviewPages::Page> CPreviewPages::Record(unsigned page)
{
    // The view is asked whether the page is printed before anything is drawn, as the
    // printer's page loop asks it, so that a job ending here leaves no blank page.
    m_info.m_nCurPage = page;
    m_pView->OnPrepareDC(m_pInfoDC.get(), &m_info);
    if (!m_info.m_bContinuePrinting)
        return std::nullopt;
    auto picture = std::make_unique<PrinterPicture>(m_printer);
    QPainter painter(picture.get());
    {
        CDC dc(&painter);
        dc.SetPrinting(true);
        m_pView->OnPrepareDC(&dc, &m_info);
        m_info.m_rectDraw = dc.DPtoLP(CRect{0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES)});
        m_pView->OnPreviewPage(&dc, &m_info);
    }
    painter.end();
    // A job the user cancelled as it began has no page to show, not even a blank one.
    if (m_info.m_bAbandoned)
        return std::nullopt;
    const QRectF paper = m_printer.paperRect(QPrinter::DevicePixel);
    const QRectF printable = m_printer.pageRect(QPrinter::DevicePixel);
    return Page{std::move(picture), paper.translated(-printable.topLeft()), !m_info.m_bContinuePrinting};
}
