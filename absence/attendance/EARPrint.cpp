#include "EARPrint.h"

#include "ApplicationPrinter.h"
#include "DC.h"
#include "Font.h"
#include "MessageBox.h"
#include "OrganisationName.h"
#include "PrintToFile.h"
#include "Resources.h"
#include "WaitCursor.h"

#include <QDate>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QWidget>

#include <cmath>

namespace {

constexpr int kLayoutDpi = 600;
constexpr int IDS_WINDOW_CONTENTS = 64002;
constexpr int IDS_KEY = 64003;
constexpr int IDS_FIRST_KEY_LABEL = 64004; // Holidays, Absences, Courses, Start/Left

int mulDiv(int number, int numerator, int denominator)
{
    return int((qint64(number) * numerator + denominator / 2) / denominator);
}

} // namespace

bool PrintCalendarWindow(QWidget* calendar, const QString& title, const std::array<QColor, 4>& colours)
{
    CWaitCursor wait;
    if (!calendar || calendar->width() <= 0 || calendar->height() <= 0)
        return false;
    // The record prints upright on a printer of its own: the user's settings keep their turn.
    const std::unique_ptr<QPrinter> job = JobPrinter();
    QPrinter& printer = *job;
    printer.setPageOrientation(QPageLayout::Portrait);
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
    // The page's fixed offsets (the gap under the picture, the key's places) were made for a
    // printer of about 600 dots per inch; a finer one draws in units of that size.
    const int printerDpi = printer.logicalDpiY();
    const double unit = printerDpi > kLayoutDpi ? double(printerDpi) / kLayoutDpi : 1.0;
    painter.scale(unit, unit);
    CDC dc(&painter);
    dc.SetPrinting(true);
    const int W = int(dc.GetDeviceCaps(HORZRES) / unit);
    const int V = int(dc.GetDeviceCaps(VERTRES) / unit);
    const int dpi = qRound(dc.GetDeviceCaps(LOGPIXELSY) / unit);

    // Title: the organisation, shrunk until it fits the page, then the window's title.
    const int H = mulDiv(20, dpi, 72);
    CFont titleFont;
    titleFont.CreateFont(H, FW_BOLD, true, false, QStringLiteral("Arial"));
    dc.SelectObject(&titleFont);
    const int L = titleFont.GetTextMetrics().tmExternalLeading;
    const QString organisation = GetOrganisationName();
    int y2 = 2 * (H + L);
    CFont trial;
    if (dc.GetTextExtent(organisation).width() > W + 30) {
        for (int height = H - 10; height > 0; height -= 10) {
            trial = CFont();
            trial.CreateFont(height, FW_BOLD, true, false, QStringLiteral("Arial"));
            dc.SelectObject(&trial);
            if (dc.GetTextExtent(organisation).width() <= W + 30) {
                y2 = H + L + H;
                break;
            }
        }
    }
    dc.TextOut(1, H + L, organisation);
    if (y2 == H + L + H)
        dc.SelectObject(&titleFont);
    const QDate today = QDate::currentDate();
    dc.TextOut(1, y2,
               title + QStringLiteral(" %1/%2/%3")
                           .arg(today.day(), 2, 10, QLatin1Char('0'))
                           .arg(today.month(), 2, 10, QLatin1Char('0'))
                           .arg(today.year()));

    // The calendar as it shows, scaled to the page. It draws itself on the page at the
    // printer's resolution, so its lines and figures are as sharp as the printer makes them
    // rather than a screen's pixels enlarged.
    const QSize picture = calendar->size();
    const int h = mulDiv(10, dpi, 72);
    // The key's box under the picture: its depth is known once its font is.
    CFont keyTitle;
    keyTitle.CreateFont(h, FW_BOLD, true, true, QStringLiteral("Arial"));
    const int L2 = keyTitle.GetTextMetrics().tmExternalLeading;
    const int keyDepth = 886 + L2 + h + 270;
    // A whole number of times the picture, as large as the page's narrower side allows; but
    // never so large that the picture or the key under it leaves the page: a picture too
    // large for the page even once is made smaller to fit.
    const int room = qMax(1, V - (y2 + 300) - keyDepth);
    double scale = qMax(1, W <= V ? W / picture.width() : V / picture.height());
    scale = qMin(scale, qMin(double(W) / picture.width(), double(room) / picture.height()));
    if (scale >= 1)
        scale = std::floor(scale);
    const QRect place(0, y2 + 300, int(scale * picture.width()), int(scale * picture.height()));
    // Recorded as drawing commands rather than pixels: the toolkit would draw a widget on a
    // printer through a picture of the page's pixels.
    QPicture drawing;
    calendar->render(&drawing);
    // A recording plays back at its own size on paper; it is to fill the place instead.
    const double playback = double(drawing.logicalDpiX()) / printer.logicalDpiX();
    painter.save();
    painter.translate(place.topLeft());
    painter.scale(scale * playback, scale * playback);
    painter.drawPicture(0, 0, drawing);
    painter.restore();

    // The key.
    const int K = place.bottom() + 1 + 886;
    dc.SelectObject(&keyTitle);
    painter.setBrush(Qt::NoBrush);
    dc.Rectangle(CRect{1, K, place.width(), K + L2 + h + 270});
    dc.TextOut(50, K + 50, LoadResString(IDS_KEY));
    CFont keyFont;
    keyFont.CreateFont(h, FW_BOLD, true, false, QStringLiteral("Arial"));
    dc.SelectObject(&keyFont);
    const int T = K + 50 + L2 + h + 20;
    const int labelY = (150 - h) / 2 + T + 1;
    static const int labelX[] = {351, 1206, 2082, 2948};
    static const int squareX[] = {50, 915, 1781, 2647};
    for (int i = 0; i < 4; ++i) {
        dc.TextOut(labelX[i], labelY, LoadResString(IDS_FIRST_KEY_LABEL + i));
        painter.fillRect(QRect(QPoint(squareX[i], T), QPoint(squareX[i] + 240 - 1, T + 150 - 1)), colours[size_t(i)]);
    }
    if (!painter.end())
        return false;
    if (!toFile.Commit(&failure)) {
        AfxMessageBox(failure, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}
