#pragma once

#include "Rect.h"

#include <QList>
#include <QString>
#include <QPageSize>
#include <QStringList>
#include <functional>

class CBaseView;
class CReportFile;
class CReportFonts;

namespace ReportPages {

// Draws every page of a report file through the renderer onto a device that records where
// each text lands, and answers what a reader would stumble over, one text a fault, named
// by its page: a text over another, a text in the footer's two lines (other than the
// footer), a text past the right margin, a cell cut though its text is no longer than its
// column's title is wide in characters, a line of the file of which nothing is drawn (a row
// on a page without the heading that gives it columns), and a page that ends with a heading
// (a column heading, a section title or "Continued" line the next page repeats or goes on
// under, a block of label and value lines, with or without its wrapped note, whose rows or own
// "Continued" line the next page goes on with, or a plain or bold line opening a group whose
// columns the next page begins with) with no row under it, or whose group goes on under the
// next page's "Continued" line with no row before its total. Empty when every page reads
// cleanly. The drawing
// rectangle is the one the file was written for.
QStringList pageFaults(const QString& reportPath, const CRect& rectDraw, CReportFonts& fonts);

// The texts drawn on each page of a report file, in the order drawn, the footer left out;
// each without the blanks that pad it.
QList<QStringList> drawnTexts(const QString& reportPath, const CRect& rectDraw, CReportFonts& fonts);

// Fails the running test, naming the first faults, when a page of a report file written on
// the application's printer (its lines measured as a writer measures them) does not read
// cleanly.
void verifyPages(const QString& reportPath, const char* file, int line);
// The same for a report written on a page of this drawing rectangle (a report view's layout,
// larger than the paper when it is drawn smaller).
void verifyPages(const QString& reportPath, const CRect& rectDraw, const char* file, int line);

// The faults of the pages of a report written on pages `depth` thousandths of an inch deep
// and as wide as the application printer's: `write` writes it into a file begun for that
// depth, with the line heights measured on the printer. `pages` gets its page count and
// `text`, when given, the report's text. A test
// walking the depth one unit at a time meets a page break falling exactly at the end of a
// line or block and one unit past it.
QStringList faultsAtDepth(int depth, const std::function<void(CReportFile&, const CReportFonts&)>& write,
                          int& pages, QString* text = nullptr);

// faultsAtDepth for every depth from `from` to `to`, one unit at a time: false, and the
// running test failed naming the depth, at the first whose pages do not read cleanly.
// `mostPages` gets the most pages a depth gave.
bool verifyDepths(int from, int to, const std::function<void(CReportFile&, const CReportFonts&)>& write,
                  int& mostPages, const char* file, int line);

// Writes a view's report as a print writes it on paper of every length from `from` to `to`
// millimetres (down the page as the printer has it turned), in steps of about one unit of the report (0.025 mm), and checks every page
// of each: false, and the running test failed naming the length, at the first the view
// could not write or whose pages do not read cleanly. `mostPages` gets the most pages a
// length gave.
bool verifyLengths(CBaseView& view, double from, double to, int& mostPages, const char* file, int line);

// While it lives, the application's printer has paper `millimetres` long, across when
// `across` (a landscape page, which is turned); then the paper it had.
class PaperLength
{
public:
    explicit PaperLength(double millimetres, bool across = false);
    ~PaperLength();
    PaperLength(const PaperLength&) = delete;
    PaperLength& operator=(const PaperLength&) = delete;

private:
    QPageSize m_saved;
};

} // namespace ReportPages

#define VERIFY_REPORT_PAGES(reportPath) ReportPages::verifyPages((reportPath), __FILE__, __LINE__)
// A view's report file, on the page it was laid out on.
#define VERIFY_VIEW_PAGES(view)                                                                              \
    ReportPages::verifyPages((view).GetReportFile().GetPath(), (view).GetReportFit().layout, __FILE__, __LINE__)
#define VERIFY_REPORT_DEPTHS(from, to, write, mostPages)                                                     \
    do {                                                                                                     \
        if (!ReportPages::verifyDepths((from), (to), (write), (mostPages), __FILE__, __LINE__))              \
            return;                                                                                          \
    } while (false)
#define VERIFY_REPORT_LENGTHS(view, from, to, mostPages)                                                     \
    do {                                                                                                     \
        if (!ReportPages::verifyLengths((view), (from), (to), (mostPages), __FILE__, __LINE__))              \
            return;                                                                                          \
    } while (false)
