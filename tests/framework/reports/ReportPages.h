#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "Rect.h"

class CReportFile;
class QImage;
class CReportFonts;

// Report pages drawn into a PDF on the application's printer and read back with
// pdftotext, for the tests of the report renderer and the report views.
namespace ReportPages {

// The drawing rectangle of a page of the application's printer, in MM_HIENGLISH.
CRect drawRect();
// Measures the line heights as a writer does before it writes.
void measure(CReportFonts& fonts);

// Draws pages 1 to the file's page count into the PDF as a print job would.
bool renderToPdf(const CReportFile& file, CReportFonts& fonts, const QString& pdfPath);

// One word of a page, its box in logical units of the report (thousandths of an inch,
// y downward from the printable area's top, so larger y is lower on the page).
struct Word
{
    QString text;
    QRectF box;
};
QList<Word> words(const QString& pdfPath, int page);
// The words of a page joined by blanks, in reading order.
QString text(const QString& pdfPath, int page);
int pageCount(const QString& pdfPath);

// What a reader of a PDF would stumble over, one fault a line, named by its page: a word over
// another, a word past the printable area's left or right edge or below its bottom, and, of the
// texts the view meant to draw on each page (`meant`, a list per page, where the test can
// tell), one whose words are not all on the page whole: a word drawn shorter is cut, a word
// not drawn at all is missing. For the pages a view draws itself rather than from a report
// file. Empty when every page reads cleanly.
QStringList pdfFaults(const QString& pdfPath, const QList<QStringList>& meant = {});

// Fails the running test when pages have faults, naming the first of them.
void failOnFaults(const QStringList& faults, const char* file, int line);

// A file's bytes; empty when it cannot be read.
QByteArray contents(const QString& path);

// Where the ink of a page drawn on an image ends across: one past the rightmost dot darker
// than mid grey, 0 on a blank image.
int inkRight(const QImage& image);

} // namespace ReportPages

#define VERIFY_PDF_PAGES(pdfPath, ...)                                                                       \
    ReportPages::failOnFaults(ReportPages::pdfFaults(pdfPath __VA_OPT__(, ) __VA_ARGS__), __FILE__, __LINE__)
