#pragma once

#include "Rect.h"

#include <QPageLayout>
#include <optional>

// What a print job tells the view about the page it asks for, and what the view tells
// back: the page range of the print dialog, the current page, the drawing rectangle in
// logical units and whether the job goes on; and the turn the view prints on.
class CPrintInfo
{
public:
    bool m_bPreview = false;         // drawing for the print preview, not the printer
    bool m_bContinuePrinting = true; // the view clears it to end the job
    bool m_bFailed = false;          // the view sets it when the job or a page cannot be drawn: nothing is printed to file
    bool m_bAbandoned = false;       // the user cancelled the job as it began: no page, and no preview shows
    unsigned m_nCurPage = 1;
    CRect m_rectDraw; // the printable area of the page, in logical units
    // The turn a view that prints across or upright whatever the user set gives its job, from
    // OnPreparePrinting; the job's own printer takes it (JobPrinter), never the user's
    // settings. None: the turn set up in Print Setup.
    std::optional<QPageLayout::Orientation> m_turn;

    void SetMinPage(unsigned page) { m_nMinPage = page; }
    void SetMaxPage(unsigned page) { m_nMaxPage = page; }
    unsigned GetMinPage() const { return m_nMinPage; }
    unsigned GetMaxPage() const { return m_nMaxPage; }
    // The pages the user chose to print; the whole range when none were chosen.
    void SetFromPage(unsigned page) { m_nFromPage = page; }
    void SetToPage(unsigned page) { m_nToPage = page; }
    unsigned GetFromPage() const { return m_nFromPage ? m_nFromPage : m_nMinPage; }
    unsigned GetToPage() const { return m_nToPage ? m_nToPage : m_nMaxPage; }

private:
    unsigned m_nMinPage = 1;
    unsigned m_nMaxPage = 0xFFFF;
    unsigned m_nFromPage = 0;
    unsigned m_nToPage = 0;
};
