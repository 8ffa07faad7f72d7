#pragma once

#include <QPicture>
#include <QRectF>
#include <array>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class CDC;
class CPrintInfo;
class CPrintable;
class QPainter;
class QPrinter;

// The pages of a print preview, drawn when they are first wanted rather than all before the
// window shows: the job's page loop run one page at a time, each page recorded at the
// printer's resolution, so that it looks as it will print. A long report shows its first
// page as soon as that page is drawn; the preview draws the rest while the user looks. Only
// the pages last drawn or asked for keep their drawing (a report of thousands of pages would
// otherwise hold them all for the window's life); another is drawn again when it is asked for.
class CPreviewPages
{
public:
    // How many pages keep their drawing at most.
    static constexpr int kHeldPages = 16;

    CPreviewPages(CPrintable& view, CPrintInfo& info, QPrinter& printer);
    ~CPreviewPages();
    CPreviewPages(const CPreviewPages&) = delete;
    CPreviewPages& operator=(const CPreviewPages&) = delete;

    // Draws the next page; false when the job has ended (before or with that page).
    bool DrawNext();
    // Draws pages until the page exists or the job ends; whether it exists.
    bool DrawUpTo(int page);
    // Draws the page, alone when the view has said how many pages the job has (a page out of
    // turn, kept until the pages before it are drawn, and not drawn again), else with the
    // pages before it. Whether it exists.
    bool DrawPage(int page);

    bool IsFinished() const { return m_bFinished; }
    int GetDrawnCount() const { return int(m_pages.size()); }
    // The page count when it is known: the pages drawn once the job has ended, or the last
    // page the view announced; -1 while neither is known.
    int GetKnownCount() const;

    // The drawn page (1 for the first; drawn in turn or out of it), in printer pixels with the
    // printable area's top left at 0,0, drawn again when its drawing was let go; its paper in
    // the same pixels; null when not drawn (or, the view gone, no longer held). The two pages
    // last asked for keep their drawing.
    const QPicture* GetPage(int page);
    QRectF GetPaperRect(int page) const;
    // How many pages hold their drawing now: at most kHeldPages.
    int GetHeldCount() const { return int(m_held.size()); }

    // The view is going: nothing more is asked of it.
    void Detach();

private:
    struct Page
    {
        std::unique_ptr<QPicture> picture;
        QRectF paper;
        bool last = false; // the view ended the job with it
    };
    // Asks the view for the page and records it; none when the view prints no such page.
    std::optional<Page> Record(unsigned page);
    const Page* Find(int page) const;
    Page* Find(int page);
    // The page is wanted on screen: its drawing is not let go while it is one of the last two.
    void Want(int page);
    // The page's drawing is the newest held; the oldest not wanted is let go past the bound.
    void Hold(int page);
    // Draws a drawn page again whose drawing was let go; whether it has one.
    bool Redraw(Page& drawn, int page);

    CPrintable* m_pView;
    CPrintInfo& m_info;
    QPrinter& m_printer;
    std::unique_ptr<CDC> m_pInfoDC;
    std::vector<Page> m_pages;            // in turn, from the first
    std::map<int, Page> m_outOfTurn;      // drawn ahead of the pages before them
    std::list<int> m_held;                // the pages holding their drawing, the newest last
    std::array<int, 2> m_wanted{0, 1};    // the last two pages asked for; the first at the start
    unsigned m_nNext = 0;
    bool m_bStarted = false;
    bool m_bFinished = false;
};
