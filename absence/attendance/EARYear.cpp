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
    const int months = m_firstMonth - 1 + index;
    return QDate(m_year + months / kMonths, months % kMonths + 1, 1);
}

QString CEARYear::GetYearText(int year) const
{
    return m_century ? QString::number(year) : QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0'));
}

QRect CEARYear::GetMonthRect(int index) const
{
    if (index < 0 || index >= kMonths)
        return {};
    const QRect bar = GetCaptionRect();
    const int cols = columns();
    const int rows = kMonths / cols;
    const QRect grid(0, bar.bottom() + 1, width(), height() - bar.height());
    const int column = index % cols;
    const int row = index / cols;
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
    return dayCell(box.days, firstColumn(month, m_firstWeekday) + date.day() - 1);
}

std::vector<CEARCalendar::MonthPlace> CEARYear::monthPlaces() const
{
    std::vector<MonthPlace> places;
    places.reserve(kMonths);
    for (int i = 0; i < kMonths; ++i)
        places.push_back({monthShown(i), GetMonthRect(i)});
    return places;
}

void CEARYear::paintCaption(QPainter& painter) const
{
    const QRect bar = GetCaptionRect();
    painter.fillRect(bar, palette().color(QPalette::Button));
    paintArrows(painter);

    // Each year goes to its slot: the bar's ends, or either side of the caption.
    QStringList places[4];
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

    const QRect text = bar.adjusted(arrowRect(false).right() + 6, 0, -(bar.right() - arrowRect(true).left()) - 6, 0);
    painter.setFont(m_titleFont);
    painter.setPen(palette().color(QPalette::ButtonText));
    // The years at the bar's ends keep their room on both sides of a centred caption.
    int ends = 0;
    for (const int end : {LeftJustify, RightJustify})
        if (!places[end].isEmpty())
            ends = qMax(ends, painter.fontMetrics().horizontalAdvance(places[end].join(dash) + QLatin1Char(' ')));
    const QString caption = middle.join(QLatin1Char(' '));
    painter.setFont(fittingFont(m_titleFont, caption, text.width() - 2 * ends, painter.device()));
    const int captionFlags = m_captionAlign == CaptionLeft    ? Qt::AlignLeft
                             : m_captionAlign == CaptionRight ? Qt::AlignRight
                                                              : Qt::AlignHCenter;
    drawText3D(painter, text, captionFlags | Qt::AlignVCenter, caption, m_font3D);
    painter.setFont(m_titleFont);
    if (!places[LeftJustify].isEmpty())
        drawText3D(painter, text, Qt::AlignLeft | Qt::AlignVCenter, places[LeftJustify].join(dash), m_font3D);
    if (!places[RightJustify].isEmpty())
        drawText3D(painter, text, Qt::AlignRight | Qt::AlignVCenter, places[RightJustify].join(dash), m_font3D);
}

void CEARYear::paintDividers(QPainter& painter) const
{
    const QColor light(Qt::white);
    const QColor shade = palette().color(QPalette::Dark);
    const QColor first = m_divider == 0 ? QColor(Qt::black) : m_divider == 1 ? QColor(Qt::darkGray) : m_divider == 2 ? light : shade;
    const QColor second = m_divider == 2 ? shade : m_divider == 3 ? light : first;
    const int cols = columns();
    const int rows = kMonths / cols;
    const QRect bar = GetCaptionRect();
    const auto line = [&](QPoint a, QPoint b, QPoint step) {
        painter.setPen(first);
        painter.drawLine(a, b);
        if (m_divider >= 2) {
            painter.setPen(second);
            painter.drawLine(a + step, b + step);
        }
    };
    line(QPoint(0, bar.bottom()), QPoint(width() - 1, bar.bottom()), QPoint(0, 1));
    for (int c = 1; c < cols; ++c) {
        const int x = GetMonthRect(c).left();
        line(QPoint(x, bar.bottom() + 1), QPoint(x, height() - 1), QPoint(1, 0));
    }
    for (int r = 1; r < rows; ++r) {
        const int y = GetMonthRect(r * cols).top();
        line(QPoint(0, y), QPoint(width() - 1, y), QPoint(0, 1));
    }
}

void CEARYear::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    paintCaption(painter);
    static const QLocale english(QLocale::English);
    for (int i = 0; i < kMonths; ++i) {
        const QDate first = monthShown(i);
        paintMonth(painter, first, GetMonthRect(i), m_firstWeekday, english.monthName(first.month()), m_showToday,
                   m_showSelected, m_font3D);
    }
    paintDividers(painter);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CEARYear::Step(int direction)
{
    SetYear(m_year + direction);
}
