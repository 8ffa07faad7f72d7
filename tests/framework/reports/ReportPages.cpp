/*
 * Draws a report file page by page into a PDF through the application's printer, then reads that
 * PDF back with the command-line tools pdftotext and pdfinfo to check what landed on the pages.
 * Drawing, measuring and the drawing rectangle use the same printer and the same map mode of a
 * thousandth of an inch, so their numbers can be compared. Word boxes read back are turned from
 * PDF points into those units, with the corner of the printable area as origin. The check then
 * compares boxes with each other and with the printable area, and words with the texts the caller
 * meant.
 */
#include "ReportPages.h"

#include "ApplicationPrinter.h"
#include "DC.h"
#include "PrintInfo.h"
#include "ReportFile.h"
#include "ReportFonts.h"
#include "ReportRenderer.h"
#include "TestWait.h"

#include <QDate>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace {

// The printable area starts a quarter inch in from the paper's edge.
constexpr double MarginPoints = 18.0;

// Blocks until the tool ends or the time bound passes. The exit code is not looked at: a tool that
// cannot start gives an empty string, which readPage turns into a page without words.
QString pdftotext(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments);
    process.waitForFinished(TestWait::kBoundMs);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// Converts the printer's printable area from device pixels to thousandths of an inch: at 600 dots
// an inch, 4800 pixels across become 8000 units.
CRect ReportPages::drawRect()
{
    CDC dc(&ApplicationPrinter());
    dc.SetMapMode(MM_HIENGLISH);
    return dc.DPtoLP(CRect{0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES)});
}

void ReportPages::measure(CReportFonts& fonts)
{
    CDC dc(&ApplicationPrinter());
    dc.SetMapMode(MM_HIENGLISH);
    fonts.MeasureLineHeights(dc);
}

// False when the printer cannot be opened, a page cannot be drawn or the PDF cannot be finished.
// The printer keeps pdfPath as its output file afterwards.
bool ReportPages::renderToPdf(const CReportFile& file, CReportFonts& fonts, const QString& pdfPath)
{
    QPrinter& printer = ApplicationPrinter();
    // Has to come before begin, which opens the output.
    printer.setOutputFileName(pdfPath);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int page = 1; page <= file.GetPageCount(); ++page) {
        // begin has already opened the first page, so a new one is started only from the second
        // on.
        if (page > 1)
            printer.newPage();
        CDC dc(&painter);
        dc.SetPrinting(true);
        dc.SetMapMode(MM_HIENGLISH);
        CPrintInfo info;
        info.m_rectDraw = dc.DPtoLP(CRect{0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES)});
        CReportRenderer renderer(dc, fonts, info.m_rectDraw);
        if (!renderer.DrawPage(file.GetPath(), file.GetPageOffset(page), page, file.GetPageCount(),
                               QDate::currentDate()))
            return false;
    }
    return painter.end();
}

namespace {

// A page as pdftotext reads it: its printable area and its words, in logical units of the
// report (see Word).
struct PdfPage
{
    // Starts at (0, 0), the origin of the word boxes too; stays null when the tool's output has no
    // page element.
    QRectF printable;
    QList<ReportPages::Word> words;
};

// A point is 1/72 inch and a unit 1/1000 inch: 36 points give 500 units.
double toUnits(double points)
{
    return points * 1000 / 72;
}

// Parses the one page asked for, counted from 1. On paper 612 points wide the printable width is
// 612 - 36 = 576 points, or 8000 units.
PdfPage readPage(const QString& pdfPath, int page)
{
    const QString html =
        pdftotext({QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                   QString::number(page), pdfPath, QStringLiteral("-")});
    PdfPage result;
    static const QRegularExpression paper(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    if (const QRegularExpressionMatch m = paper.match(html); m.hasMatch())
        result.printable = QRectF(0, 0, toUnits(m.captured(1).toDouble() - 2 * MarginPoints),
                                  toUnits(m.captured(2).toDouble() - 2 * MarginPoints));
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    // pdftotext measures from the paper's corner, so the margin comes off first: 90 points become
    // 72, or 1000 units.
    const auto at = [](const QString& points) { return toUnits(points.toDouble() - MarginPoints); };
    for (const QRegularExpressionMatch& m : word.globalMatch(html)) {
        QString text = m.captured(5);
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"));
        result.words.append(
            {text, QRectF(QPointF(at(m.captured(1)), at(m.captured(2))), QPointF(at(m.captured(3)), at(m.captured(4))))});
    }
    return result;
}

} // namespace

QList<ReportPages::Word> ReportPages::words(const QString& pdfPath, int page)
{
    return readPage(pdfPath, page).words;
}

QString ReportPages::text(const QString& pdfPath, int page)
{
    QStringList list;
    for (const Word& w : words(pdfPath, page))
        list.append(w.text);
    return list.join(QLatin1Char(' '));
}

// Gives 0 when pdfinfo prints no page count, since the missing capture converts to 0.
int ReportPages::pageCount(const QString& pdfPath)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdfPath});
    process.waitForFinished(TestWait::kBoundMs);
    static const QRegularExpression pages(QStringLiteral(R"(Pages:\s+(\d+))"));
    return pages.match(QString::fromUtf8(process.readAllStandardOutput())).captured(1).toInt();
}

QStringList ReportPages::pdfFaults(const QString& pdfPath, const QList<QStringList>& meant)
{
    // A word's box is its font's full height: boxes of lines set close may touch by a unit.
    constexpr double Tolerance = 1.0;
    QStringList faults;
    const int pages = pageCount(pdfPath);
    if (meant.size() > pages)
        faults.append(QStringLiteral("%1 pages meant, %2 drawn").arg(meant.size()).arg(pages));
    for (int page = 1; page <= pages; ++page) {
        const PdfPage read = readPage(pdfPath, page);
        const QList<Word>& list = read.words;
        const QString where = QStringLiteral("page %1: ").arg(page);
        for (qsizetype i = 0; i < list.size(); ++i) {
            const Word& w = list[i];
            // Starting at i + 1 reports each pair once. Only one box is shrunk: if it ends at 100
            // and the next begins at 99.5, its edge moves to 99 and they do not meet.
            for (qsizetype j = i + 1; j < list.size(); ++j)
                if (w.box.adjusted(Tolerance, Tolerance, -Tolerance, -Tolerance).intersects(list[j].box))
                    faults.append(where + QStringLiteral("\"%1\" overlaps \"%2\"").arg(w.text, list[j].text));
            if (w.box.right() > read.printable.right() + Tolerance)
                faults.append(where + QStringLiteral("\"%1\" passes the right margin").arg(w.text));
            if (w.box.left() < read.printable.left() - Tolerance)
                faults.append(where + QStringLiteral("\"%1\" passes the left margin").arg(w.text));
            if (w.box.bottom() > read.printable.bottom() + Tolerance)
                faults.append(where + QStringLiteral("\"%1\" passes the foot of the printable area").arg(w.text));
        }
        // Pages beyond those meant get only the box checks.
        if (page > meant.size())
            continue;
        // The page's words, each taken once: a text's words are looked for among those left.
        QStringList left;
        for (const Word& w : list)
            left.append(w.text);
        for (const QString& text : meant[page - 1])
            for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                // Each match uses up one drawn word, so "10 10" meant and a single "10" drawn
                // reports the second as missing. Words still left at the end are no fault.
                if (left.removeOne(word))
                    continue;
                // A leftover word that begins the meant one is taken as its cut form: "Tot" left
                // for "Total" reads as cut to "Tot".
                const auto cut = std::find_if(left.cbegin(), left.cend(),
                                              [&](const QString& w) { return word.startsWith(w); });
                faults.append(where + QStringLiteral("\"%1\" of \"%2\" ").arg(word, text) +
                              (cut != left.cend() ? QStringLiteral("is cut to \"%1\"").arg(*cut)
                                                  : QStringLiteral("is missing")));
            }
    }
    return faults;
}

void ReportPages::failOnFaults(const QStringList& faults, const char* file, int line)
{
    if (!faults.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("the pages do not read cleanly:\n  ") +
                                faults.mid(0, 12).join(QStringLiteral("\n  "))),
                     file, line);
}

// A file that cannot be opened gives the same empty array as an empty one.
QByteArray ReportPages::contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns the column just past the rightmost pixel darker than mid-grey, or 0 when there is none.
int ReportPages::inkRight(const QImage& image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    int right = 0;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        // Scans inward only as far as the best column so far: after ink at 39, right is 40 and
        // later rows look at 40 and beyond.
        for (int x = grey.width() - 1; x >= right; --x)
            if (line[x] < 128) {
                right = x + 1;
                break;
            }
    }
    return right;
}
