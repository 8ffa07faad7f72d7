#include "EARMonth.h"

#include <QLocale>
#include <QPainter>

CEARMonth::CEARMonth(QWidget* parent) : CEARCalendar(parent)
{
    SetMonth(QDate::currentDate());
}

void CEARMonth::SetMonthsShown(int months)
{
    m_monthsShown = months == 2 ? 2 : 1;
    update();
}

void CEARMonth::SetMonth(const QDate& date)
{
    if (date.isValid())
        m_month = QDate(date.year(), date.month(), 1);
    update();
}

QRect CEARMonth::GetMonthRect(int index) const
{
    if (index < 0 || index >= m_monthsShown)
        return {};
    const QRect bar = GetCaptionRect();
    const QRect area(0, bar.bottom() + 1, width(), height() - bar.height());
    if (m_monthsShown == 1)
        return area;
    if (sideBySide()) {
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
    const int index = (date.year() - m_month.year()) * 12 + date.month() - m_month.month();
    if (index < 0 || index >= m_monthsShown)
        return {};
    const QDate first(date.year(), date.month(), 1);
    return dayCell(monthBox(GetMonthRect(index)).days, firstColumn(first, 1) + date.day() - 1);
}

std::vector<CEARCalendar::MonthPlace> CEARMonth::monthPlaces() const
{
    std::vector<MonthPlace> places;
    for (int i = 0; i < m_monthsShown; ++i)
        places.push_back({m_month.addMonths(i), GetMonthRect(i)});
    return places;
}

void CEARMonth::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const QRect bar = GetCaptionRect();
    painter.fillRect(bar, palette().color(QPalette::Button));
    paintArrows(painter);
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

    for (int i = 0; i < m_monthsShown; ++i) {
        const QDate first = m_month.addMonths(i);
        paintMonth(painter, first, GetMonthRect(i), 1,
                   english.monthName(first.month()) + QLatin1Char(' ') + QString::number(first.year()), true, true, 0);
    }
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, bar.bottom(), width() - 1, bar.bottom());
    if (m_monthsShown == 2) {
        const QRect second = GetMonthRect(1);
        if (sideBySide())
            painter.drawLine(second.left(), second.top(), second.left(), second.bottom());
        else
            painter.drawLine(second.left(), second.top(), second.right(), second.top());
    }
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CEARMonth::Step(int direction)
{
    SetMonth(m_month.addMonths(direction));
}
