#pragma once

#include "Rect.h"

#include <QList>
#include <QString>
#include <QStringList>

class CReportFonts;

namespace ReportPages {

// Draws every page of a report file through the renderer onto a device that records where
// each text lands, and answers what a reader would stumble over, one text a fault, named
// by its page: a text over another, a text in the footer's two lines (other than the
// footer), a text past the right margin, a cell cut though its text is no longer than its
// column's title is wide in characters. Empty when every page reads cleanly. The drawing
// rectangle is the one the file was written for.
QStringList pageFaults(const QString& reportPath, const CRect& rectDraw, CReportFonts& fonts);

// The texts drawn on each page of a report file, in the order drawn, the footer left out;
// each without the blanks that pad it.
QList<QStringList> drawnTexts(const QString& reportPath, const CRect& rectDraw, CReportFonts& fonts);

// Fails the running test, naming the first faults, when a page of a report file written on
// the application's printer (its lines measured as a writer measures them) does not read
// cleanly.
void verifyPages(const QString& reportPath, const char* file, int line);

} // namespace ReportPages

#define VERIFY_REPORT_PAGES(reportPath) ReportPages::verifyPages((reportPath), __FILE__, __LINE__)
