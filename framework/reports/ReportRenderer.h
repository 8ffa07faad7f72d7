#pragma once

#include "Rect.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

class CDC;
class CFont;
class CReportFonts;

// Draws one page of a report file on a device context in MM_HIENGLISH: the titles, the
// headings that fix the page's columns, the rows in their columns with their marks, and
// the footer "Page n of m" with the date. It reads from the page's start to its form feed
// (or the end of the file) and nothing else, so any page costs the same to draw.
class CReportRenderer
{
public:
    CReportRenderer(CDC& dc, CReportFonts& fonts, const CRect& rectDraw);

    // Draws the page that starts at the offset. The footer is drawn at the page's form
    // feed, or at the end of the file when the page is the last. False when the file
    // cannot be read, with the file and the reason in *reason.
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
    int m_y = 0;
    std::optional<int> m_firstRowY;
    bool m_secondBlockSeen = false;
    std::vector<int> m_columns; // column starts of the page's heading; cell i ends at i + 1
    size_t m_secondBlock = 0;
};
