#include "ReportFonts.h"

#include "DC.h"

CReportFonts::CReportFonts()
{
    const QString face = QString::fromLatin1(Face);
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
    m_nTotalsHeight = lineHeight(m_fontTotals) + 80;
    m_nTitleHeight = lineHeight(m_fontTitle);
    m_nSectionHeight = lineHeight(m_fontSection);
    m_nHeadingHeight = lineHeight(m_fontHeading);
    m_nFooterHeight = lineHeight(m_fontFooter);
    dc.SelectObject(previous);
}
