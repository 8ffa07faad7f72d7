/*
 * Sets up the fonts reports are drawn with and turns tagged report text into a height. The
 * constructor creates the fonts, MeasureLineHeights() stores their line heights, and LinesHeight()
 * adds those up by each line's tag. Until the measuring is done the stored heights are zero, and
 * so is every sum.
 */
#include "ReportFonts.h"

#include "DC.h"

namespace {

// The text lines of a multi-line heading: its tallest column's ("Start|Date" is two).
int headingLines(QStringView titles)
{
    qsizetype most = 0;
    for (QStringView column : titles.split(QLatin1Char(',')))
        most = qMax(most, column.count(QLatin1Char('|')));
    // Bars separate lines, so there is one more line than bars: "Start|Date,Name" has at most one
    // bar and gives 2.
    return int(most) + 1;
}

} // namespace

CReportFonts::CReportFonts()
{
    const QString face = QString::fromLatin1(Face);
    // CReportRenderer::LeastScale() takes 120 (0.12 inch) as the smallest report font, so a
    // smaller one here must change it too.
    m_fontBody.CreateFont(-120, FW_NORMAL, false, false, face);
    m_fontBoldRow.CreateFont(-120, FW_BOLD, false, false, face);
    m_fontTotals.CreateFont(-120, FW_BOLD, false, false, face);
    m_fontTitle.CreateFont(-280, FW_BOLD, true, false, face);
    m_fontSection.CreateFont(-200, FW_BOLD, true, false, face);
    m_fontHeading.CreateFont(-120, FW_BOLD, false, true, face);
    m_fontFooter.CreateFont(-120, FW_NORMAL, true, false, face);
    m_fontHeadingLine.CreateFont(-120, FW_BOLD, false, false, face);
}

void CReportFonts::MeasureLineHeights(CDC& dc)
{
    CFont* previous = dc.GetCurrentFont();
    const auto lineHeight = [&dc](CFont& font) {
        dc.SelectObject(&font);
        TEXTMETRIC tm;
        dc.GetTextMetrics(&tm);
        return tm.tmHeight + tm.tmExternalLeading;
    };
    m_nBodyHeight = lineHeight(m_fontBody);
    m_nBoldHeight = lineHeight(m_fontBoldRow);
    // drawTotals() takes the same 80 off again, 40 above the figure and 40 below, so both must
    // change together.
    m_nTotalsHeight = lineHeight(m_fontTotals) + 80;
    m_nTitleHeight = lineHeight(m_fontTitle);
    m_nSectionHeight = lineHeight(m_fontSection);
    m_nHeadingHeight = lineHeight(m_fontHeading);
    m_nFooterHeight = lineHeight(m_fontFooter);
    dc.SelectObject(previous);
}

int CReportFonts::LinesHeight(QStringView lines) const
{
    int height = 0;
    qsizetype start = 0;
    while (start < lines.size()) {
        qsizetype end = lines.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = lines.size();
        const QStringView line = lines.mid(start, end - start);
        // A line shorter than three characters yields itself, matches no tag and counts as body.
        const QStringView tag = line.left(3);
        if (tag == u"#T#")
            height += m_nTitleHeight;
        else if (tag == u"#E#" || tag == u"#S#")
            height += m_nSectionHeight;
        else if (tag == u"#C#")
            height += m_nHeadingHeight;
        else if (tag == u"#M#")
            height += m_nHeadingHeight * headingLines(line.mid(3));
        else if (tag == u"#O#")
            height += m_nTotalsHeight;
        else if (tag == u"#B#" || tag == u"#Z#")
            height += m_nBoldHeight;
        else
            height += m_nBodyHeight;
        // Steps past the newline: "a\n" counts one line, "a\n\nb" three.
        start = end + 1;
    }
    return height;
}
