/*
 * Holds the day marks, styles and fonts of an attendance calendar and does the layout and drawing
 * that its derived calendars share. Derived classes say where months and rows lie and what a step
 * does; from a month's place monthBox, firstColumn and dayCell work out the cells, and paintMonth
 * fills them from m_days. Hit testing goes the other way, from a point through monthPlaces and
 * GetDayRect to a date. The measuring methods use the same fonts as the painting, so a change to
 * the proportions in monthBox has to be carried into LeastRowHeight too.
 */
#include "EARCalendar.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kWeeks = 6;

QFont makeFont(const QString& family, double points, bool bold = false)
{
    // The faces the calendars were designed with are not on this system; the nearest
    // metric-compatible face stands in for them.
    const bool legacy = family == QLatin1String("MS Sans Serif") || family == QLatin1String("Small Fonts");
    QFont font;
    font.setFamilies({legacy ? QStringLiteral("Liberation Sans") : family, QStringLiteral("Liberation Sans")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

CEARCalendar::CEARCalendar(QWidget* parent) : QWidget(parent)
{
    // The styles take a copy of the day font here, so a later SetDayFont changes the plain numbers
    // but not the styled ones.
    m_titleFont = makeFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    m_dayFont = makeFont(QStringLiteral("Small Fonts"), 6.75);
    for (Style& style : m_styles)
        style.font = m_dayFont;
    // Qt doesn't clear the background of an opaque widget, so a derived paintEvent has to cover
    // the whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without a focus policy the widget would get no key events, and Page Up and Page Down would
    // not reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
}

const QStringList& CEARCalendar::StyleNames()
{
    // The position of a name here is its index in m_styles and the value kept in DayMark::style,
    // so the list and the array must stay the same length.
    static const QStringList names{QStringLiteral("HOLIDAYS"), QStringLiteral("ABSENCES"), QStringLiteral("COURSES"),
                                   QStringLiteral("START_AND_LEAVE")};
    return names;
}

int CEARCalendar::styleIndex(const QString& style) const
{
    // Exact, case-sensitive match; -1 for an unknown name, which callers take as "no style".
    return StyleNames().indexOf(style);
}

void CEARCalendar::SetStyleColour(const QString& style, const QColor& colour)
{
    if (const int i = styleIndex(style); i >= 0)
        m_styles[size_t(i)].colour = colour;
}

QColor CEARCalendar::GetStyleColour(const QString& style) const
{
    const int i = styleIndex(style);
    return i >= 0 ? m_styles[size_t(i)].colour : QColor();
}

void CEARCalendar::SetStyleFont(const QString& style, const QString& family, double points, bool bold)
{
    if (const int i = styleIndex(style); i >= 0)
        m_styles[size_t(i)].font = makeFont(family, points, bold);
}

QFont CEARCalendar::GetStyleFont(const QString& style) const
{
    const int i = styleIndex(style);
    return i >= 0 ? m_styles[size_t(i)].font : QFont();
}

// A day holds one style only, so the one it had before does not come back: a day marked HOLIDAYS
// and then ABSENCES turns plain when ABSENCES is reset.
void CEARCalendar::ResetStyle(const QString& style)
{
    const int i = styleIndex(style);
    if (i < 0)
        return;
    for (auto it = m_days.begin(); it != m_days.end();) {
        if (it->style == i)
            it->style = -1;
        // An entry with neither style nor text is dropped, here as in SetDayStyle and SetDayText,
        // so m_days holds just the days that have something to show.
        if (it->style < 0 && it->text.isEmpty())
            it = m_days.erase(it);
        else
            ++it;
    }
}

void CEARCalendar::SetDayStyle(const QDate& date, const QString& style)
{
    if (!date.isValid())
        return;
    const int i = styleIndex(style);
    if (i >= 0) {
        // The subscript creates the entry if the day has none; a text already there stays.
        m_days[date.toJulianDay()].style = i;
        return;
    }
    auto it = m_days.find(date.toJulianDay());
    if (it == m_days.end())
        return;
    it->style = -1;
    if (it->text.isEmpty())
        m_days.erase(it);
}

QString CEARCalendar::GetDayStyle(const QDate& date) const
{
    // For a day without an entry value() gives a default DayMark, style -1, and adds nothing to
    // the map.
    const int i = m_days.value(date.toJulianDay()).style;
    return i >= 0 ? StyleNames().at(i) : QString();
}

void CEARCalendar::SetDayText(const QDate& date, const QString& text)
{
    if (!date.isValid())
        return;
    if (!text.isEmpty()) {
        m_days[date.toJulianDay()].text = text;
        return;
    }
    auto it = m_days.find(date.toJulianDay());
    if (it == m_days.end())
        return;
    it->text.clear();
    if (it->style < 0)
        m_days.erase(it);
}

QString CEARCalendar::GetDayText(const QDate& date) const
{
    return m_days.value(date.toJulianDay()).text;
}

void CEARCalendar::SetCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

void CEARCalendar::SetTitleFont(const QString& family, double points)
{
    // makeFont builds a plain font unless told otherwise, so the present weight is passed on;
    // SetTitleBold and this can be called in either order.
    m_titleFont = makeFont(family, points, m_titleFont.bold());
}

void CEARCalendar::SetTitleBold(bool bold)
{
    m_titleFont.setBold(bold);
}

void CEARCalendar::SetDayFont(const QString& family, double points)
{
    m_dayFont = makeFont(family, points);
}

void CEARCalendar::SetSelectedDate(const QDate& date)
{
    m_selected = date;
    update();
}

// Finds the month whose place holds the point, then tries its days one by one. A point on the
// title, the weekday line or an unused cell matches no day and gives a null date.
QDate CEARCalendar::DateAt(const QPoint& point) const
{
    for (const MonthPlace& month : monthPlaces()) {
        if (!month.rect.contains(point))
            continue;
        const int days = month.first.daysInMonth();
        for (int day = 1; day <= days; ++day) {
            const QDate date(month.first.year(), month.first.month(), day);
            if (GetDayRect(date).contains(point))
                return date;
        }
    }
    return {};
}

CEARCalendar::MonthBox CEARCalendar::monthBox(const QRect& place) const
{
    // The title and the weekday line as tall as a week but no taller than their text needs;
    // the weeks share the rest.
    const int inner = place.height() - 4;
    // Two lines of heading and six weeks make eight equal shares. With a place 160 high and both
    // fonts 13 high, inner is 156 and a share 19, so each heading takes 17.
    const int row = inner / (kWeeks + 2);
    const int titleHeight = qMin(row, QFontMetrics(m_titleFont).height() + 4);
    const int weekdayHeight = qMin(row, QFontMetrics(m_dayFont).height() + 4);
    MonthBox box;
    box.title = QRect(place.left() + 2, place.top() + 2, place.width() - 4, titleHeight);
    box.weekdays = QRect(box.title.left(), box.title.bottom() + 1, box.title.width(), weekdayHeight);
    // Rounded down to a multiple of six so that the weeks are equally high: 156 less 34 leaves
    // 122, which gives 120, or 20 a week, and two spare pixels at the bottom.
    const int weeks = (inner - titleHeight - weekdayHeight) / kWeeks * kWeeks;
    box.days = QRect(box.title.left(), box.weekdays.bottom() + 1, box.title.width(), weeks);
    return box;
}

QRect CEARCalendar::dayCell(const QRect& days, int index) const
{
    const int column = index % 7;
    const int week = index / 7;
    // Each edge is worked out from the whole width, not by adding up a rounded cell width, so
    // neighbours share an edge and the last column ends at the box's edge. For a width of 100 the
    // edges are 0, 14, 28, 42, 57, 71, 85 and 100.
    const int left = days.left() + days.width() * column / 7;
    const int right = days.left() + days.width() * (column + 1) / 7;
    const int top = days.top() + days.height() * week / kWeeks;
    const int bottom = days.top() + days.height() * (week + 1) / kWeeks;
    return QRect(left, top, right - left, bottom - top);
}

int CEARCalendar::firstColumn(const QDate& first, int firstWeekday)
{
    const int sundayBased = first.dayOfWeek() % 7; // 0 Sunday
    // The 7 keeps the remainder from going negative. With weeks starting on Monday (2), a month
    // starting on Wednesday gives (3 - 1 + 7) % 7 = 2, and one starting on Sunday gives 6.
    return (sundayBased - (firstWeekday - 1) + 7) % 7;
}

// Draws the text twice as a shadow, one pixel up and left and one pixel down and right, then once
// more on top in the caller's pen. Raised text has the light copy up and left, inset text the dark
// one: effect 3 puts mid grey up and left and white down and right.
void CEARCalendar::drawText3D(QPainter& painter, const QRect& rect, int flags, const QString& text, int effect)
{
    if (effect > 0) {
        const QPen pen = painter.pen();
        const bool raised = effect <= 2;
        const bool heavy = effect == 2 || effect == 4;
        const QColor light(Qt::white);
        const QColor dark = heavy ? QColor(64, 64, 64) : QColor(128, 128, 128);
        painter.setPen(raised ? light : dark);
        painter.drawText(rect.translated(-1, -1), flags, text);
        painter.setPen(raised ? dark : light);
        painter.drawText(rect.translated(1, 1), flags, text);
        painter.setPen(pen);
    }
    painter.drawText(rect, flags, text);
}

QFont CEARCalendar::fittingFont(QFont font, const QString& text, int width, QPaintDevice* device) const
{
    // A font already smaller than the calendar's smallest type stays at its own size, never
    // enlarged.
    const double least = qMin(font.pointSizeF(), SmallestPoints());
    // From 8 points with a least of 6.75 the sizes tried are 8, 7.75, 7.5 and so on to 6.75. The
    // text may still be too wide there; wrappedLines then breaks it.
    while (QFontMetrics(font, device).horizontalAdvance(text) > width && font.pointSizeF() > least)
        font.setPointSizeF(qMax(least, font.pointSizeF() - 0.25));
    return font;
}

QStringList CEARCalendar::wrappedLines(const QString& text, const QFontMetrics& metrics, int width,
                                       const QPaintDevice* device)
{
    // A print, recorded as a picture, keeps every letter: there a word too wide goes on over
    // lines of its own, as many characters each as fit.
    const bool keepEveryLetter = device && device->devType() == QInternal::Picture;
    QStringList lines;
    QString line;
    const auto fits = [&](const QString& candidate) { return metrics.horizontalAdvance(candidate) <= width; };
    for (QString word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (fits(longer)) {
            line = longer;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        line.clear();
        // If four letters fit, "Sickness" gives the line "Sick" and leaves "ness", which starts
        // the next line. At least one character is taken each time round, so the loop ends even
        // when the width is too small for any letter.
        while (keepEveryLetter && !fits(word) && word.size() > 1) {
            qsizetype n = word.size() - 1;
            while (n > 1 && !fits(word.left(n)))
                --n;
            lines << word.left(n);
            word = word.mid(n);
        }
        // On the screen a word wider than the line is cut short with an ellipsis on a line of
        // its own: broken over lines it would read as other words ("Sickn", "ess").
        if (!fits(word)) {
            if (const QString shortened = metrics.elidedText(word, Qt::ElideRight, width); !shortened.isEmpty())
                lines << shortened;
            // The line was cleared above, so the word after a shortened one starts a fresh line.
            continue;
        }
        line = word;
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

void CEARCalendar::paintMonth(QPainter& painter, const QDate& first, const QRect& place, int firstWeekday,
                              const QString& title, bool showToday, bool showSelected, int font3D) const
{
    const MonthBox box = monthBox(place);
    painter.setFont(m_titleFont);
    painter.setPen(palette().color(QPalette::WindowText));
    drawText3D(painter, box.title, Qt::AlignCenter, title, font3D);

    static const QLocale english(QLocale::English);
    painter.setFont(m_dayFont);
    for (int column = 0; column < 7; ++column) {
        // With firstWeekday 2, column 0 gives 1, Monday, and column 6 gives 0, Sunday. QLocale
        // counts Monday 1 to Sunday 7, hence the change of 0 to 7 below.
        const int weekday = (firstWeekday - 1 + column) % 7; // 0 Sunday
        const QRect day = dayCell(box.days, column);
        // The left edge and width come from the day cells, so the initials stand exactly over
        // their columns.
        const QRect cell(day.left(), box.weekdays.top(), day.width(), box.weekdays.height());
        painter.drawText(cell, Qt::AlignCenter, english.dayName(weekday == 0 ? 7 : weekday, QLocale::NarrowFormat));
    }
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(box.weekdays.left(), box.weekdays.bottom(), box.weekdays.right(), box.weekdays.bottom());

    // Backgrounds first, then the numbers grouped by font, so a full year of marks costs
    // little more to draw than a plain one.
    const int offset = firstColumn(first, firstWeekday);
    const int days = first.daysInMonth();
    const qint64 firstDay = first.toJulianDay();
    std::array<std::vector<int>, 5> byFont; // plain, then the four styles
    for (int day = 0; day < days; ++day) {
        const auto it = m_days.constFind(firstDay + day);
        const int style = it == m_days.cend() ? -1 : it->style;
        if (style >= 0)
            painter.fillRect(dayCell(box.days, offset + day), m_styles[size_t(style)].colour);
        // Style -1 goes to group 0 and style n to group n + 1, which is why the font below is
        // taken from m_styles[group - 1].
        byFont[size_t(style + 1)].push_back(day);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    for (size_t group = 0; group < byFont.size(); ++group) {
        if (byFont[group].empty())
            continue;
        painter.setFont(group == 0 ? m_dayFont : m_styles[group - 1].font);
        for (int day : byFont[group]) {
            const QRect cell = dayCell(box.days, offset + day);
            const auto it = m_days.constFind(firstDay + day);
            if (it == m_days.cend() || it->text.isEmpty()) {
                painter.drawText(cell, Qt::AlignCenter, QString::number(day + 1));
                continue;
            }
            // A day with a text: the number on top, the text under it, whole: smaller where it
            // is wider than the cell, down to the calendar's smallest type, and under that on
            // as many lines as it takes.
            const QRect top(cell.left(), cell.top(), cell.width(), cell.height() / 2);
            const QRect bottom(cell.left() + 1, top.bottom() + 1, cell.width() - 2, cell.height() - top.height());
            const QFont font = painter.font();
            const QFont fitted = fittingFont(font, it->text, bottom.width(), painter.device());
            const QFontMetrics metrics(fitted, painter.device());
            const QStringList lines = wrappedLines(it->text, metrics, bottom.width(), painter.device());
            // A text of nothing but spaces gives no lines at all; value(0) then draws an empty
            // string instead of reading past the list's end.
            if (lines.size() <= 1) {
                painter.drawText(top, Qt::AlignCenter, QString::number(day + 1));
                painter.setFont(fitted);
                painter.drawText(bottom, Qt::AlignHCenter | Qt::AlignTop, lines.value(0));
            } else {
                // With several lines the cell is no longer split in half: the number takes one
                // line's height at the top and the text lines follow straight below it.
                const int line = metrics.height();
                const QRect number(cell.left(), cell.top(), cell.width(), line);
                painter.drawText(number, Qt::AlignHCenter | Qt::AlignTop, QString::number(day + 1));
                painter.setFont(fitted);
                for (qsizetype n = 0; n < lines.size(); ++n)
                    painter.drawText(QRect(bottom.left(), number.bottom() + 1 + int(n) * line, bottom.width(), line),
                                     Qt::AlignHCenter | Qt::AlignTop, lines[n]);
            }
            // Puts the group's font back, since the next day's number and its fitting both start
            // from the painter's font.
            painter.setFont(font);
        }
    }

    const auto frameDay = [&](const QDate& date, const QColor& colour) {
        // The selected day and today get a frame only in the box of their own month.
        if (date.isValid() && date.year() == first.year() && date.month() == first.month()) {
            painter.setPen(QPen(colour, 1));
            painter.setBrush(Qt::NoBrush);
            // A one-pixel outline reaches one pixel past the rectangle's right and bottom, so the
            // rectangle is made smaller to keep the frame within the cell. Today is framed last
            // and shows red where it is also the selected day.
            painter.drawRect(dayCell(box.days, offset + date.day() - 1).adjusted(0, 0, -1, -1));
        }
    };
    if (showSelected)
        frameDay(m_selected, palette().color(QPalette::Highlight));
    if (showToday)
        frameDay(QDate::currentDate(), QColor(Qt::red));
}

QRect CEARCalendar::captionRect(int width) const
{
    const int oneLine = QFontMetrics(m_titleFont).height() + 8;
    const CaptionText caption = captionText(width, nullptr);
    // Without caption lines the second figure is just 8 and the one-line height wins. Three lines
    // of an 11-pixel font give 41 against 21 for a 13-pixel title.
    return QRect(0, 0, width, qMax(oneLine, int(caption.lines.size()) * QFontMetrics(caption.font).height() + 8));
}

CEARCalendar::CaptionText CEARCalendar::captionText(int, QPaintDevice*) const
{
    // This default fits nothing: the title font as it is and no lines, meaning one line. A derived
    // calendar overrides it to shrink or break a long caption.
    return {m_titleFont, {}};
}

int CEARCalendar::BandHeight(const QSize& size, int first, int count) const
{
    // QRect's bottom() is the last pixel inside, hence the 1. With a bar 21 deep and rows 100 high
    // below it, rows 1 and 2 run from 121 to 320, and the band is 21 + 200 = 221.
    return captionRect(size.width()).height() + rowRect(size, first + count - 1).bottom() + 1 - rowRect(size, first).top();
}

int CEARCalendar::LeastRowHeight() const
{
    const int title = QFontMetrics(m_titleFont).height();
    int line = QFontMetrics(m_dayFont).height();
    for (const Style& style : m_styles)
        line = qMax(line, QFontMetrics(style.font).height());
    // A text on any marked day counts, also in a month not on display.
    const bool texts = std::any_of(m_days.cbegin(), m_days.cend(), [](const DayMark& day) { return !day.text.isEmpty(); });
    // A little room between a day's text and the number of the day under it: a printed
    // word's box is a little deeper than its line.
    const int week = texts ? 2 * line + 4 : line + 2;
    // monthBox gives the title and the weekday line an eighth of the box each.
    return qMax(8 * qMax(title, line), title + 4 + line + 4 + kWeeks * week) + 4;
}

double CEARCalendar::SmallestPoints() const
{
    double points = qMin(m_titleFont.pointSizeF(), m_dayFont.pointSizeF());
    for (const Style& style : m_styles)
        points = qMin(points, style.font.pointSizeF());
    return points;
}

QRect CEARCalendar::arrowRect(bool next, int width) const
{
    // The arrows are a title line's size at the bar's top, however many lines its caption takes.
    const QRect bar(0, 0, width, QFontMetrics(m_titleFont).height() + 8);
    // With a 13-pixel title and a width of 200 the bar is 21 high and an arrow 17 square: back at
    // 2 to 18, on at 180 to 196.
    const int side = bar.height() - 4;
    return next ? QRect(bar.right() - side - 2, bar.top() + 2, side, side) : QRect(bar.left() + 2, bar.top() + 2, side, side);
}

void CEARCalendar::paintArrows(QPainter& painter, int width) const
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::ButtonText));
    for (bool next : {false, true}) {
        const QRect r = arrowRect(next, width).adjusted(4, 4, -4, -4);
        painter.drawPolygon(next ? QPolygon({r.topLeft(), QPoint(r.right(), r.center().y()), r.bottomLeft()})
                                 : QPolygon({r.topRight(), QPoint(r.left(), r.center().y()), r.bottomRight()}));
    }
    painter.restore();
}

void CEARCalendar::mousePressEvent(QMouseEvent* event)
{
    // The arrows are tried before the days, so a press on one never selects a date.
    const QPoint point = event->position().toPoint();
    if (arrowRect(false).contains(point))
        Step(-1);
    else if (arrowRect(true).contains(point))
        Step(1);
    else if (const QDate date = DateAt(point); date.isValid())
        SetSelectedDate(date);
    QWidget::mousePressEvent(event);
}

void CEARCalendar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_PageUp)
        Step(-1);
    else if (event->key() == Qt::Key_PageDown)
        Step(1);
    else
        QWidget::keyPressEvent(event);
}
