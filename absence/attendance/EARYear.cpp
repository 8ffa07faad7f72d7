/*
 * Draws twelve consecutive months as a grid under a caption bar, from a chosen month of a chosen
 * year. monthShown says which month a place holds and monthRect where it lies; painting and
 * finding a day's cell both build on these two. PaintBand draws a run of month rows under a
 * caption of its own, and the window is simply the band of all rows. Sizes are passed in, so that
 * a band can be laid out at another size than the window's.
 */
#include "EARYear.h"

#include <QLocale>
#include <QPainter>

namespace {

constexpr int kMonths = 12;

} // namespace

CEARYear::CEARYear(QWidget* parent) : CEARCalendar(parent), m_year(QDate::currentDate().year()) {}

void CEARYear::SetYear(int year)
{
    m_year = year;
    update();
}

QDate CEARYear::monthShown(int index) const
{
    // Months counted from January of m_year: with a first month of 4, index 9 gives 3 + 9 = 12, so
    // January of the next year.
    const int months = m_firstMonth - 1 + index;
    return QDate(m_year + months / kMonths, months % kMonths + 1, 1);
}

QString CEARYear::GetYearText(int year) const
{
    return m_century ? QString::number(year) : QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0'));
}

QRect CEARYear::GetMonthRect(int index) const
{
    return monthRect(size(), index);
}

QRect CEARYear::monthRect(const QSize& size, int index) const
{
    if (index < 0 || index >= kMonths)
        return {};
    const QRect bar = captionRect(size.width());
    const int cols = columns();
    const int rows = kMonths / cols;
    const QRect grid(0, bar.bottom() + 1, size.width(), size.height() - bar.height());
    const int column = index % cols;
    const int row = index / cols;
    // Edges are computed from the whole width, not by adding up a rounded cell width, so
    // neighbours meet without gaps: 100 pixels in 3 columns split at 33 and 66, and the last cell
    // takes 34.
    const int left = grid.left() + grid.width() * column / cols;
    const int right = grid.left() + grid.width() * (column + 1) / cols;
    const int top = grid.top() + grid.height() * row / rows;
    const int bottom = grid.top() + grid.height() * (row + 1) / rows;
    return QRect(left, top, right - left, bottom - top);
}

QRect CEARYear::GetDayRect(const QDate& date) const
{
    const QDate first = monthShown(0);
    const int index = (date.year() - first.year()) * kMonths + date.month() - first.month();
    if (!date.isValid() || index < 0 || index >= kMonths)
        return {};
    const QDate month(date.year(), date.month(), 1);
    const MonthBox box = monthBox(GetMonthRect(index));
    // Cells count from the first column of the month's top week: if the 1st falls in column 2, the
    // 15th is cell 2 + 14 = 16.
    return dayCell(box.days, firstColumn(month, m_firstWeekday) + date.day() - 1);
}

QRect CEARYear::rowRect(const QSize& size, int row) const
{
    const QRect first = monthRect(size, row * columns());
    return QRect(0, first.top(), size.width(), first.height());
}

std::vector<CEARCalendar::MonthPlace> CEARYear::monthPlaces() const
{
    std::vector<MonthPlace> places;
    places.reserve(kMonths);
    for (int i = 0; i < kMonths; ++i)
        places.push_back({monthShown(i), GetMonthRect(i)});
    return places;
}

CEARYear::CaptionLayout CEARYear::captionLayout(int width, QPaintDevice* device) const
{
    // Each year goes to its slot: the bar's ends, or either side of the caption.
    CaptionLayout layout;
    QStringList places[4];
    // The bound keeps an alignment outside 0 to 3 from indexing past the array. Two years in the
    // same slot are joined in order, as 2024 - 2025; a calendar starting in January has one year.
    places[qBound(0, m_startYearAlign, 3)] << GetYearText(m_year);
    if (m_firstMonth > 1)
        places[qBound(0, m_endYearAlign, 3)] << GetYearText(m_year + 1);
    const QString dash = QStringLiteral(" - ");
    QStringList middle;
    if (!places[LeftOfCaption].isEmpty())
        middle << places[LeftOfCaption].join(dash);
    if (!m_caption.isEmpty())
        middle << m_caption;
    if (!places[RightOfCaption].isEmpty())
        middle << places[RightOfCaption].join(dash);
    layout.leftYears = places[LeftJustify].join(dash);
    layout.rightYears = places[RightJustify].join(dash);

    // Between the arrows; the years at the bar's ends keep their room on both sides of a
    // centred caption.
    layout.from = arrowRect(false, width).right() + 6;
    layout.to = arrowRect(true, width).left() - 6;
    const QFontMetrics title(m_titleFont, device);
    int ends = 0;
    for (const QString& end : {layout.leftYears, layout.rightYears})
        if (!end.isEmpty())
            ends = qMax(ends, title.horizontalAdvance(end + QLatin1Char(' ')));
    const QString caption = middle.join(QLatin1Char(' '));
    // The wider end year is reserved on both sides, so that a centred caption stays clear of each:
    // with 360 pixels between the arrows and ends of 40, 280 remain.
    const int room = layout.to - layout.from + 1 - 2 * ends;
    // Smaller where it is wider than its room, but not below the calendar's smallest type:
    // then it goes on over lines, and the bar deepens for them.
    layout.text.font = fittingFont(m_titleFont, caption, room, device);
    const QFontMetrics metrics(layout.text.font, device);
    // Either lines or caption is filled, not both; paintCaption tells them apart by whether lines
    // is empty.
    if (metrics.horizontalAdvance(caption) > room)
        layout.text.lines = wrappedLines(caption, metrics, room, device);
    else
        layout.caption = caption;
    return layout;
}

CEARCalendar::CaptionText CEARYear::captionText(int width, QPaintDevice* device) const
{
    return captionLayout(width, device).text;
}

void CEARYear::paintCaption(QPainter& painter, int width) const
{
    const QRect bar = captionRect(width);
    painter.fillRect(bar, palette().color(QPalette::Button));
    paintArrows(painter, width);
    // Laid out for the painter's own device, because text widths can differ between a screen and a
    // recording for print.
    const CaptionLayout layout = captionLayout(width, painter.device());
    const QRect text(layout.from, bar.top(), layout.to - layout.from + 1, bar.height());
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.setFont(layout.text.font);
    const int captionFlags = m_captionAlign == CaptionLeft    ? Qt::AlignLeft
                             : m_captionAlign == CaptionRight ? Qt::AlignRight
                                                              : Qt::AlignHCenter;
    drawText3D(painter, text, captionFlags | Qt::AlignVCenter,
               layout.text.lines.isEmpty() ? layout.caption : layout.text.lines.join(QLatin1Char('\n')), m_font3D);
    // The end years were measured in the title font, so they return to it after a caption that may
    // be smaller.
    painter.setFont(m_titleFont);
    if (!layout.leftYears.isEmpty())
        drawText3D(painter, text, Qt::AlignLeft | Qt::AlignVCenter, layout.leftYears, m_font3D);
    if (!layout.rightYears.isEmpty())
        drawText3D(painter, text, Qt::AlignRight | Qt::AlignVCenter, layout.rightYears, m_font3D);
}

void CEARYear::paintDividers(QPainter& painter, const QSize& size, int first, int count) const
{
    const QColor light(Qt::white);
    const QColor shade = palette().color(QPalette::Dark);
    const QColor firstColour = m_divider == 0   ? QColor(Qt::black)
                               : m_divider == 1 ? QColor(Qt::darkGray)
                               : m_divider == 2 ? light
                                                : shade;
    // Raised (2) and inset (3) dividers are a light and a dark line side by side, in opposite
    // order; 0 and 1 are a single line.
    const QColor second = m_divider == 2 ? shade : m_divider == 3 ? light : firstColour;
    const int cols = columns();
    const int right = size.width() - 1;
    const int top = rowRect(size, first).top();
    const int bottom = rowRect(size, first + count - 1).bottom();
    const auto line = [&](QPoint a, QPoint b, QPoint step) {
        painter.setPen(firstColour);
        painter.drawLine(a, b);
        if (m_divider >= 2) {
            painter.setPen(second);
            painter.drawLine(a + step, b + step);
        }
    };
    // Positions are those of the whole calendar, which PaintBand shifts: this line lands on the
    // last pixel row of the caption bar, and a second stroke on the first pixel row of the months.
    line(QPoint(0, top - 1), QPoint(right, top - 1), QPoint(0, 1));
    for (int c = 1; c < cols; ++c) {
        const int x = monthRect(size, c).left();
        line(QPoint(x, top), QPoint(x, bottom), QPoint(1, 0));
    }
    for (int r = first + 1; r < first + count; ++r) {
        const int y = rowRect(size, r).top();
        line(QPoint(0, y), QPoint(right, y), QPoint(0, 1));
    }
}

void CEARYear::PaintBand(QPainter& painter, const QSize& size, int first, int count) const
{
    const QRect band(0, 0, size.width(), BandHeight(size, first, count));
    painter.fillRect(band, palette().color(QPalette::Base));
    paintCaption(painter, size.width());
    // The band's first row goes under the caption bar.
    painter.save();
    // The size is the whole calendar's, so a later row lies further down: with the bar ending at
    // 29 and the row at 230, the shift is -200 and the row starts at 30.
    painter.translate(0, captionRect(size.width()).bottom() + 1 - rowRect(size, first).top());
    static const QLocale english(QLocale::English);
    const int cols = columns();
    for (int i = first * cols; i < (first + count) * cols; ++i) {
        const QDate month = monthShown(i);
        paintMonth(painter, month, monthRect(size, i), m_firstWeekday, english.monthName(month.month()), m_showToday,
                   m_showSelected, m_font3D);
    }
    // Drawn after the months, so that none of them paints over the lines.
    paintDividers(painter, size, first, count);
    painter.restore();
    // Back in the band's own coordinates, so the frame encloses this band's caption and rows.
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(band.adjusted(0, 0, -1, -1));
}

void CEARYear::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintBand(painter, size(), 0, MonthRows());
}

void CEARYear::Step(int direction)
{
    SetYear(m_year + direction);
}
