#include "EARPrint.h"

#include "ApplicationPrinter.h"
#include "DC.h"
#include "EARCalendar.h"
#include "Font.h"
#include "MessageBox.h"
#include "OrganisationName.h"
#include "PrintToFile.h"
#include "ReportRenderer.h"
#include "Resources.h"
#include "WaitCursor.h"

#include <QDate>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QWidget>
#include <QtMath>

#include <cmath>

namespace {

constexpr int kLayoutDpi = 600;
constexpr int IDS_WINDOW_CONTENTS = 64002;
constexpr int IDS_KEY = 64003;
constexpr int IDS_FIRST_KEY_LABEL = 64004; // Holidays, Absences, Courses, Start/Left
// The page's offsets, in units of about 1/600 inch: the calendar starts this far under the
// top of the title's last line, and the key this far under a calendar that shares one page
// with everything else; under a calendar that goes on over pages the key is as near as the
// calendar is to the title.
constexpr int kCalendarGap = 300;
constexpr int kKeyGap = 886;

int mulDiv(int number, int numerator, int denominator)
{
    return int((qint64(number) * numerator + denominator / 2) / denominator);
}

CFont earTitleFont(int height)
{
    CFont font;
    font.CreateFont(height, FW_BOLD, true, false, QStringLiteral("Arial"));
    return font;
}

// A line of the page's title: in the title's font where it fits the page's width, else in a
// smaller one, but never below the least legible size, and broken between words where even
// that is too wide.
struct EarTitleLine
{
    CFont font;
    QStringList lines;
};

EarTitleLine fitEarTitle(const QString& text, int height, int width, int leastEm)
{
    EarTitleLine title{earTitleFont(height), {text}};
    for (int smaller = height - 10; smaller > 0 && title.font.GetTextWidth(text) > width; smaller -= 10) {
        CFont trial = earTitleFont(smaller);
        if (trial.GetQFont().pixelSize() < leastEm)
            break;
        title.font = trial;
    }
    if (title.font.GetTextWidth(text) <= width)
        return title;
    title.lines.clear();
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && title.font.GetTextWidth(longer) > width) {
            title.lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    title.lines << line;
    return title;
}

// The calendar as the print takes it: rows of months, recorded a band of rows at a time. A
// window that is no calendar is one row, recorded whole as it shows.
class EarBands
{
public:
    explicit EarBands(QWidget* window) : m_window(window), m_calendar(qobject_cast<CEARCalendar*>(window)) {}

    int Rows() const { return m_calendar ? m_calendar->MonthRows() : 1; }
    int Caption() const { return m_calendar ? m_calendar->GetCaptionRect().height() : 0; }
    int LeastRow() const { return m_calendar ? m_calendar->LeastRowHeight() : m_window->height(); }
    // The least scale, in page units a pixel, at which the calendar's type is legible on a
    // page of `dpi` units an inch; nothing is known of another window's type.
    double LeastScale(int dpi) const
    {
        if (!m_calendar)
            return 0;
        return CReportRenderer::LeastPoints * dpi / (m_calendar->SmallestPoints() * QPicture().logicalDpiY());
    }
    int Height(const QSize& size, int first, int count) const
    {
        return m_calendar ? m_calendar->BandHeight(size, first, count) : size.height();
    }
    // Recorded as drawing commands rather than pixels: the toolkit would draw a widget on a
    // printer through a picture of the page's pixels.
    void Record(QPicture& picture, const QSize& size, int first, int count) const
    {
        if (!m_calendar) {
            m_window->render(&picture);
            return;
        }
        QPainter painter(&picture);
        m_calendar->PaintBand(painter, size, first, count);
    }

private:
    QWidget* m_window;
    CEARCalendar* m_calendar;
};

// How the calendar goes on the pages: `scale` page units a pixel of a calendar laid out as on
// a window `size` large, on one page with the title and the key or over as many as it takes.
struct EarCalendarPlan
{
    double scale = 1;
    QSize size;
    bool onePage = true;
};

// As the window shows, scaled by whole numbers as large as the page's narrower side allows,
// where that puts the record on one page in legible type (A4 and Letter). Else the scale
// that fits the page's width, in whole numbers where those are legible, and never below
// legible type: a window wider than the page at that is laid out narrower. Rows of months as
// deep as the window's, or shallower, as far as their texts allow, where that keeps the
// record on one page or puts a row under the title; the rows then go on over the pages.
EarCalendarPlan planEarCalendar(const EarBands& bands, const QSize& window, int W, int V, int top, int keyBox,
                                int dpi)
{
    const double least = bands.LeastScale(dpi);
    const int caption = bands.Caption();
    const int rows = bands.Rows();
    const auto onePage = [&](int height, double scale) { return top + scale * height + kKeyGap + keyBox <= V; };
    EarCalendarPlan plan;
    plan.size = window;
    plan.scale = qMax(1, W <= V ? W / window.width() : V / window.height());
    plan.scale = qMin(plan.scale, double(W) / window.width());
    if (plan.scale >= 1)
        plan.scale = std::floor(plan.scale);
    if (plan.scale >= least && onePage(window.height(), plan.scale))
        return plan;

    plan.scale = std::floor(double(W) / window.width());
    if (plan.scale < least || plan.scale < 1)
        plan.scale = double(W) / window.width();
    if (plan.scale < least) {
        plan.scale = least;
        plan.size.setWidth(int(W / least));
    }
    const int leastRow = bands.LeastRow();
    plan.scale = qMax(least, qMin(plan.scale, double(V - top) / (caption + leastRow)));
    const int windowRow = (window.height() - caption) / rows;
    const int onePageRow = int(((V - top - kKeyGap - keyBox) / plan.scale - caption) / rows);
    int row = windowRow;
    if (!onePage(window.height(), plan.scale)) {
        plan.onePage = onePageRow >= leastRow;
        row = plan.onePage ? onePageRow
                           : qMax(leastRow, int((V - top) / plan.scale) - caption);
        row = qMin(windowRow, row);
    }
    if (row != windowRow)
        plan.size.setHeight(caption + rows * row);
    return plan;
}

// The depth of the key's box.
int earKeyDepth(int dpi)
{
    const int h = mulDiv(10, dpi, 72);
    return earTitleFont(h).GetTextMetrics().tmExternalLeading + h + 270;
}

// The key: a box with "Key:" and the four colours, each with its label, as wide as the
// calendar or its labels; on a page narrower than that, drawn smaller to fit.
void drawEarKey(CDC& dc, QPainter& painter, int top, int width, int pageWidth, int dpi,
                const std::array<QColor, 4>& colours)
{
    static const int labelX[] = {351, 1206, 2082, 2948};
    static const int squareX[] = {50, 915, 1781, 2647};
    const int h = mulDiv(10, dpi, 72);
    CFont keyTitle;
    keyTitle.CreateFont(h, FW_BOLD, true, true, QStringLiteral("Arial"));
    CFont keyFont;
    keyFont.CreateFont(h, FW_BOLD, true, false, QStringLiteral("Arial"));
    const int depth = earKeyDepth(dpi);
    const int right = qMax(width, labelX[3] + keyFont.GetTextWidth(LoadResString(IDS_FIRST_KEY_LABEL + 3)) + 50);
    painter.save();
    painter.translate(0, top);
    if (right > pageWidth) {
        const double smaller = double(pageWidth) / right;
        painter.scale(smaller, smaller);
    }
    CFont* previous = dc.SelectObject(&keyTitle);
    painter.setBrush(Qt::NoBrush);
    dc.Rectangle(CRect{1, 0, right, depth});
    dc.TextOut(50, 50, LoadResString(IDS_KEY));
    dc.SelectObject(&keyFont);
    const int T = depth - 200; // the squares, 150 deep, end 50 above the box's foot
    const int labelY = (150 - h) / 2 + T + 1;
    for (int i = 0; i < 4; ++i) {
        dc.TextOut(labelX[i], labelY, LoadResString(IDS_FIRST_KEY_LABEL + i));
        painter.fillRect(QRect(QPoint(squareX[i], T), QPoint(squareX[i] + 240 - 1, T + 150 - 1)), colours[size_t(i)]);
    }
    dc.SelectObject(previous);
    painter.restore();
}

} // namespace

bool PrintCalendarWindow(QWidget* calendar, const QString& title, const std::array<QColor, 4>& colours)
{
    CWaitCursor wait;
    if (!calendar || calendar->width() <= 0 || calendar->height() <= 0)
        return false;
    // The record prints upright on a printer of its own: the user's settings keep their turn.
    const std::unique_ptr<QPrinter> job = JobPrinter(QPageLayout::Portrait);
    QPrinter& printer = *job;
    // The file this window last printed to, for the run: another window's is not proposed.
    static QString lastFile;
    const QString documentName = LoadResString(IDS_WINDOW_CONTENTS);
    if (!PrepareDefaultPrinter(printer, documentName, lastFile, calendar->window()))
        return false;
    printer.setDocName(documentName);
    CPrintToFile toFile(printer);
    QPainter painter;
    QString failure;
    if (!toFile.Begin(painter, &failure)) {
        if (!failure.isEmpty())
            AfxMessageBox(failure, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // The page's fixed offsets (the gaps, the key's places) were made for a printer of about
    // 600 dots per inch; a finer one draws in units of that size.
    const int printerDpi = printer.logicalDpiY();
    const double unit = printerDpi > kLayoutDpi ? double(printerDpi) / kLayoutDpi : 1.0;
    painter.scale(unit, unit);
    CDC dc(&painter);
    dc.SetPrinting(true);
    const int W = int(dc.GetDeviceCaps(HORZRES) / unit);
    const int V = int(dc.GetDeviceCaps(VERTRES) / unit);
    const int dpi = qRound(dc.GetDeviceCaps(LOGPIXELSY) / unit);
    const int leastEm = qCeil(CReportRenderer::LeastPoints * dpi / 72);

    // Title: the organisation, then the window's title with today's date, each made smaller
    // where it is wider than the page.
    const int H = mulDiv(20, dpi, 72);
    const int L = earTitleFont(H).GetTextMetrics().tmExternalLeading;
    const QDate today = QDate::currentDate();
    const QString dated = title + QStringLiteral(" %1/%2/%3")
                                      .arg(today.day(), 2, 10, QLatin1Char('0'))
                                      .arg(today.month(), 2, 10, QLatin1Char('0'))
                                      .arg(today.year());
    int y = H + L;
    EarTitleLine organisation = fitEarTitle(GetOrganisationName(), H, W - 1, leastEm);
    const bool organisationShrunk = organisation.font.GetQFont().pixelSize() < earTitleFont(H).GetQFont().pixelSize();
    dc.SelectObject(&organisation.font);
    for (const QString& line : organisation.lines) {
        dc.TextOut(1, y, line);
        y += organisationShrunk ? H : H + L;
    }
    EarTitleLine heading = fitEarTitle(dated, H, W - 1, leastEm);
    dc.SelectObject(&heading.font);
    for (qsizetype i = 0; i < heading.lines.size(); ++i) {
        if (i > 0)
            y += H + L;
        dc.TextOut(1, y, heading.lines[i]);
    }

    // The calendar as it shows, scaled to the page. It draws itself on the page at the
    // printer's resolution, so its lines and figures are as sharp as the printer makes them
    // rather than a screen's pixels enlarged; a band of whole months on a page.
    const int keyBox = earKeyDepth(dpi);
    const EarBands bands(calendar);
    const EarCalendarPlan plan = planEarCalendar(bands, calendar->size(), W, V, y + kCalendarGap, keyBox, dpi);
    const auto newPage = [&] {
        if (printer.newPage())
            return true;
        painter.end();
        return false;
    };
    y += kCalendarGap;
    for (int first = 0, rows = bands.Rows(); first < rows;) {
        int count = 0;
        while (first + count < rows && y + plan.scale * bands.Height(plan.size, first, count + 1) <= V)
            ++count;
        if (count == 0 && y > 0) {
            if (!newPage())
                return false;
            y = 0;
            continue;
        }
        count = qMax(count, 1);
        QPicture drawing;
        bands.Record(drawing, plan.size, first, count);
        // A recording plays back at its own size on paper; it is to fill its place instead.
        const double playback = double(drawing.logicalDpiX()) / printer.logicalDpiX();
        painter.save();
        painter.translate(0, y);
        painter.scale(plan.scale * playback, plan.scale * playback);
        painter.drawPicture(0, 0, drawing);
        painter.restore();
        y += int(plan.scale * bands.Height(plan.size, first, count));
        first += count;
    }

    // The key, on the calendar's last page where it has room.
    const int keyGap = plan.onePage ? kKeyGap : kCalendarGap;
    if (y + keyGap + keyBox > V) {
        if (!newPage())
            return false;
        y = 0;
    } else {
        y += keyGap;
    }
    drawEarKey(dc, painter, y, int(plan.scale * plan.size.width()), W, dpi, colours);
    if (!painter.end())
        return false;
    if (!toFile.Commit(&failure)) {
        AfxMessageBox(failure, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}
