#pragma once

#include "Rect.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

class CDC;
class CFont;
class CReportFonts;

// How a report's pages lie on their paper. A report too wide for the paper is written on a
// larger page of the paper's shape (`layout`) and every page of it is drawn smaller by the
// one factor that brings that page onto the paper, so its pages break for the depth they are
// drawn at and fill the paper. `turned`: the pages run across the paper's other turn (a
// quarter turn, their tops on the paper's left edge), for a report that would be drawn below
// the least legible size along its own turn; the printer keeps the turn the user set.
struct CReportFit
{
    CRect paper;  // the drawing rectangle of the paper the report was written for
    CRect layout; // the page the writer laid the report out on
    double scale = 1.0;
    bool turned = false;

    bool IsPlain() const { return scale == 1.0 && !turned; }
    // The page a report is written on for the paper, drawn at `scale`, turned or not.
    static CReportFit For(const CRect& paper, double scale, bool turned);
};

// Draws one page of a report file on a device context in MM_HIENGLISH: the titles, the
// headings that fix the page's columns, the rows in their columns with their marks, and
// the footer "Page n of m" with the date. It reads from the page's start to its form feed
// (or the end of the file) and nothing else, so any page costs the same to draw. A report
// wider than the paper is drawn smaller by its fit; a page still wider than the page it was
// laid out on is drawn smaller until it fits.
class CReportRenderer
{
public:
    // The smallest type a report is drawn in: below it a report is drawn on the paper's other
    // turn, or laid out narrower, rather than smaller. Every report font is at least the
    // body's 0.12 inch (8.64 pt), so the factor a report is drawn at is at least
    // LeastScale().
    static constexpr double LeastPoints = 6.0;
    // The printable area of A4, a quarter inch in from each edge, in thousandths of an inch:
    // the page the reports are made for, upright or turned.
    static constexpr int A4Across = 7768;
    static constexpr int A4Down = 11193;
    // Whether a page this wide is narrower than A4 is in the same turn (a4Width). A4 itself
    // comes back from the printer a few thousandths narrower (its margins rounded): it is A4.
    static constexpr bool NarrowerThanA4(int width, int a4Width) { return width < a4Width - a4Width / 100; }
    static double LeastScale();
    // What the user is told, before anything is printed, of a print that would be too wide
    // for its paper even in the least legible size, either way up: it prints nothing.
    static QString IllegibleMessage();
    // The same for a page of a fixed depth (a chart) that the paper's height holds in
    // legible type neither way up.
    static QString IllegibleTallMessage();

    CReportRenderer(CDC& dc, CReportFonts& fonts, const CRect& rectDraw);
    // Draws on the paper `fit.paper` the pages written on `fit.layout`, by the fit.
    CReportRenderer(CDC& dc, CReportFonts& fonts, const CReportFit& fit);

    // How far right the widest page of a report file reaches when it is drawn on a page of
    // this drawing rectangle, at full size; 0 when the file cannot be read.
    static int Widest(const QString& path, CReportFonts& fonts, const CRect& rectDraw);
    // The texts of the cells that a report file's pages cut at their column's end when they
    // are drawn on a page of this drawing rectangle, each once; empty when the file cannot be
    // read.
    static QSet<QString> CutCells(const QString& path, CReportFonts& fonts, const CRect& rectDraw);
    // The pieces a cell's text breaks into so that each, drawn in the font, ends within
    // `width`: at blanks, and inside a word only where the word alone is wider. One piece for a
    // text that fits.
    static QStringList WrapText(const QString& text, int width, CFont& font);
    // The font's average character width, as a row's columns end one before the next starts.
    static int AverageWidth(CFont& font);

    // Draws the page that starts at the offset. The footer is drawn at the page's form
    // feed, or at the end of the file when the page is the last, at the foot of the page the
    // report was laid out on, drawn by its fit as the rest. Lines that still reach past that
    // page's right edge shrink the page's lines by one factor that makes the widest end
    // there. False when the file cannot be read, with the file and the reason in *reason.
    bool DrawPage(const QString& path, qint64 offset, int page, int lastPage, const QDate& today,
                  QString* reason = nullptr);

    // Where the cells of a row under a heading line ("#C#" or "#M#", its tag included)
    // start, as a page draws them: the first at the left margin, each column's end the next
    // one's start.
    static std::vector<int> ColumnStarts(QStringView headingLine, CReportFonts& fonts);

private:
    // The top of the line being drawn: each line takes the slot from the running position
    // down by its own height, and text is drawn from its top.
    int top() const { return -m_y; }
    void recordFirstRow();
    // The page's lines, drawn or, while measuring, only followed to where their ink ends.
    void drawLines(const QStringList& lines);
    void textOut(int x, int y, QStringView text);
    // A cell from x, cut where it would pass `end`; a cell ending at `end`.
    void cellOut(int x, int end, int y, QStringView text);
    void rightOut(int end, int y, QStringView text);
    void select(CFont& font);
    int averageWidth() const;
    int width(QStringView text) const;
    // The longest beginning of the text that is at most this wide.
    QStringView clipped(QStringView text, int maxWidth) const;
    bool hasColumn(size_t i) const { return i + 1 < m_columns.size(); }

    void drawTitle(QStringView text);
    void drawHeading(QStringView text);
    void drawMultiLineHeading(QStringView text);
    void drawRow(QStringView text, CFont& font, bool notSignHides, int height);
    void drawSecondBlockRow(QStringView text);
    void drawTotals(QStringView text);
    void drawPairs(QStringView text);
    void drawLine(QStringView text, CFont& font, int height);
    void drawFooter(int page, int lastPage, const QDate& today);
    void rule(size_t column, int y);

    CDC& m_dc;
    CReportFonts& m_fonts;
    CRect m_rectDraw;
    CReportFit m_fit;
    int m_y = 0;
    std::optional<int> m_firstRowY;
    bool m_secondBlockSeen = false;
    std::vector<int> m_columns; // column starts of the page's heading; cell i ends at i + 1
    size_t m_secondBlock = 0;
    bool m_measuring = false;
    int m_right = 0; // while measuring: the furthest right anything on the page reaches
    QSet<QString>* m_cut = nullptr; // while measuring, when given: the cells cut
};
