#pragma once

#include "Font.h"

#include <QStringView>

class CDC;

// The eight fonts every report is drawn with and the seven line heights its writer counts
// with. All are Arial, heights in thousandths of an inch (the report's mapping mode).
class CReportFonts
{
public:
    CReportFonts();

    CFont m_fontBody;        // "#L#" and "#2#" rows, plain lines, "#Z#" values
    CFont m_fontBoldRow;     // "#B#" rows, "#Z#" labels
    CFont m_fontTotals;      // "#O#" rows
    CFont m_fontTitle;       // "#T#" lines
    CFont m_fontSection;     // "#S#" and "#E#" lines
    CFont m_fontHeading;     // "#C#" titles, the last line of "#M#" columns
    CFont m_fontFooter;      // the page footer
    CFont m_fontHeadingLine; // the upper lines of "#M#" columns

    // Line heights: the font's cell height plus its external leading; the totals line is
    // 80 higher, for the rules above and below it.
    int m_nBodyHeight = 0;
    int m_nBoldHeight = 0;
    int m_nTotalsHeight = 0;
    int m_nTitleHeight = 0;
    int m_nSectionHeight = 0;
    int m_nHeadingHeight = 0;
    int m_nFooterHeight = 0;

    // Measures all seven on the device context; writers call it when they start a report.
    void MeasureLineHeights(CDC& dc);

    // The height of report lines as the renderer draws them: a title, criteria or section,
    // heading (each text line of a "#M#" heading), totals or bold height by each line's tag,
    // the body height for rows, plain and empty lines.
    int LinesHeight(QStringView lines) const;

    // The report face: the trial fonts of a title too wide for the page use it too.
    static constexpr const char* Face = "Arial";
};
