/*
 * Lays out and paints one or two months under a caption bar. The state is the first month and the
 * number of months; monthRect derives each month's place from them, and the day lookup, the row
 * geometry and the painting all build on it. PaintBand draws a run of month rows at a given size,
 * and paintEvent uses it with all rows at the widget's own size.
 */
#include "EARMonth.h"

#include <QLocale>
#include <QPainter>

CEARMonth::CEARMonth(QWidget* parent) : CEARCalendar(parent)
{
    SetMonth(QDate::currentDate());
}

void CEARMonth::SetMonthsShown(int months)
{
    // Any number other than 2 counts as 1, so the rest of the class has just two cases to handle.
    m_monthsShown = months == 2 ? 2 : 1;
    update();
}

void CEARMonth::SetMonth(const QDate& date)
{
    // Kept on the first of the month, so addMonths never has to shorten a day such as the 31st. An
    // invalid date leaves the month as it was.
    if (date.isValid())
        m_month = QDate(date.year(), date.month(), 1);
    update();
}

QRect CEARMonth::GetMonthRect(int index) const
{
    return monthRect(size(), index);
}

QRect CEARMonth::monthRect(const QSize& size, int index) const
{
    if (index < 0 || index >= m_monthsShown)
        return {};
    const QRect bar = captionRect(size.width());
    const QRect area(0, bar.bottom() + 1, size.width(), size.height() - bar.height());
    if (m_monthsShown == 1)
        return area;
    if (sideBySide()) {
        // The second month runs to the far edge and takes the odd pixel: a width of 501 splits
        // into 250 and 251.
        const int middle = area.left() + area.width() / 2;
        return index == 0 ? QRect(area.left(), area.top(), middle - area.left(), area.height())
                          : QRect(middle, area.top(), area.right() + 1 - middle, area.height());
    }
    const int middle = area.top() + area.height() / 2;
    return index == 0 ? QRect(area.left(), area.top(), area.width(), middle - area.top())
                      : QRect(area.left(), middle, area.width(), area.bottom() + 1 - middle);
}

QRect CEARMonth::GetDayRect(const QDate& date) const
{
    if (!date.isValid())
        return {};
    // Counts months across the year's end: with December 2023 first, a day in January 2024 gives
    // 12 + 1 - 12 = 1, the second month.
    const int index = (date.year() - m_month.year()) * 12 + date.month() - m_month.month();
    if (index < 0 || index >= m_monthsShown)
        return {};
    const QDate first(date.year(), date.month(), 1);
    // Cells count from 0 at the start of the grid: if the first falls in column 3, the 15th is
    // cell 17.
    return dayCell(monthBox(GetMonthRect(index)).days, firstColumn(first, 1) + date.day() - 1);
}

QRect CEARMonth::rowRect(const QSize& size, int row) const
{
    // Stacked months have a row each; otherwise there is one row, as high as the first month, and
    // the row number is not used.
    const QRect month = monthRect(size, MonthRows() == 2 ? row : 0);
    return QRect(0, month.top(), size.width(), month.height());
}

std::vector<CEARCalendar::MonthPlace> CEARMonth::monthPlaces() const
{
    std::vector<MonthPlace> places;
    for (int i = 0; i < m_monthsShown; ++i)
        places.push_back({m_month.addMonths(i), GetMonthRect(i)});
    return places;
}

void CEARMonth::PaintBand(QPainter& painter, const QSize& size, int first, int count) const
{
    const QRect band(0, 0, size.width(), BandHeight(size, first, count));
    painter.fillRect(band, palette().color(QPalette::Base));
    const QRect bar = captionRect(size.width());
    painter.fillRect(bar, palette().color(QPalette::Button));
    paintArrows(painter, size.width());
    painter.setFont(m_titleFont);
    painter.setPen(palette().color(QPalette::ButtonText));
    static const QLocale english(QLocale::English);
    QString title = m_caption;
    if (title.isEmpty()) {
        const QDate last = m_month.addMonths(m_monthsShown - 1);
        title = english.monthName(m_month.month()) + QLatin1Char(' ') + QString::number(m_month.year());
        if (m_monthsShown == 2)
            title += QStringLiteral(" - ") + english.monthName(last.month()) + QLatin1Char(' ') +
                     QString::number(last.year());
    }
    painter.drawText(bar, Qt::AlignCenter, title);

    // The band's first row goes under the caption bar; a row is both months side by side, or
    // one of them above the other.
    painter.save();
    // With a bar 20 high and a total height of 420, the second stacked month starts at 220, so a
    // band beginning with it is moved up by 200.
    painter.translate(0, bar.bottom() + 1 - rowRect(size, first).top());
    const bool rowed = MonthRows() == 2;
    // When stacked, rows and months share their numbers; side by side, the single row holds both
    // months whatever first says.
    const int from = rowed ? first : 0;
    const int to = rowed ? first + count : m_monthsShown;
    for (int i = from; i < to; ++i) {
        const QDate month = m_month.addMonths(i);
        paintMonth(painter, month, monthRect(size, i), 1,
                   english.monthName(month.month()) + QLatin1Char(' ') + QString::number(month.year()), true, true, 0);
    }
    painter.setPen(palette().color(QPalette::Dark));
    // The dividing line is drawn only when both months are in this band.
    if (m_monthsShown == 2 && to - from == 2) {
        const QRect second = monthRect(size, 1);
        if (sideBySide())
            painter.drawLine(second.left(), second.top(), second.left(), second.bottom());
        else
            painter.drawLine(second.left(), second.top(), second.right(), second.top());
    }
    painter.restore();
    // The restore brought back the earlier pen and took away the shift, so the colour is set again
    // and the frame is drawn in band coordinates.
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, bar.bottom(), size.width() - 1, bar.bottom());
    // drawRect reaches one pixel past the rectangle's width and height, hence the smaller size.
    painter.drawRect(band.adjusted(0, 0, -1, -1));
}

void CEARMonth::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintBand(painter, size(), 0, MonthRows());
}

void CEARMonth::Step(int direction)
{
    SetMonth(m_month.addMonths(direction));
}
