#pragma once

#include <QColor>
#include <QDate>
#include <QFont>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <vector>

class QPainter;

// What the attendance record's year and month calendars share: four named day styles
// (colour and font) and the days given a style or a text. A day keeps the last style name
// it was given, for any date, whichever months are on display, so of two kinds that share a
// date the one marked last is seen. Changes show at the next Refresh.
class CEARCalendar : public QWidget
{
    Q_OBJECT
public:
    explicit CEARCalendar(QWidget* parent = nullptr);

    // The style names every calendar holds, in this order.
    static const QStringList& StyleNames();

    bool HasStyle(const QString& style) const { return styleIndex(style) >= 0; }
    void SetStyleColour(const QString& style, const QColor& colour);
    QColor GetStyleColour(const QString& style) const;
    void SetStyleFont(const QString& style, const QString& family, double points, bool bold);
    QFont GetStyleFont(const QString& style) const;
    // Takes the style off every day that shows it (their texts stay).
    void ResetStyle(const QString& style);
    // Takes every style and text off every day.
    void ClearDays() { m_days.clear(); }

    // The empty name (or a name the calendar has no style of) shows the day plain.
    void SetDayStyle(const QDate& date, const QString& style);
    QString GetDayStyle(const QDate& date) const;
    void SetDayText(const QDate& date, const QString& text);
    QString GetDayText(const QDate& date) const;

    void SetCaption(const QString& caption);
    QString GetCaption() const { return m_caption; }
    // The first font: captions and month names; the second: the plain day numbers.
    void SetTitleFont(const QString& family, double points);
    void SetTitleBold(bool bold);
    void SetDayFont(const QString& family, double points);

    QDate GetSelectedDate() const { return m_selected; }
    void SetSelectedDate(const QDate& date);

    void Refresh() { update(); }

    // The bar above the months with the caption and the arrows that move the calendar.
    QRect GetCaptionRect() const { return captionRect(width()); }
    // The cell a date has on display; empty when its month is not shown.
    virtual QRect GetDayRect(const QDate& date) const = 0;
    // The date whose cell holds the point; null outside every day cell.
    QDate DateAt(const QPoint& point) const;

    // Printing, a band of months at a time: the months laid out as on a window `size`
    // large (arranged as this window arranges them) are rows of months, MonthRows() of them.
    // PaintBand paints the caption bar with the rows `first` to `first + count - 1` under it,
    // from (0, 0), BandHeight deep, and nothing of the other rows, so that a page shows only
    // its own months.
    virtual int MonthRows() const = 0;
    virtual void PaintBand(QPainter& painter, const QSize& size, int first, int count) const = 0;
    int BandHeight(const QSize& size, int first, int count) const;
    // The least height of a row of months whose texts all have room: the title, the weekday
    // initials and six weeks, the weeks two lines high where a day has a text.
    int LeastRowHeight() const;
    // The smallest type it draws, in points (a caption too long for its bar aside).
    double SmallestPoints() const;

protected:
    struct MonthPlace
    {
        QDate first; // the first of the month
        QRect rect;
    };
    // The months on display with their places, in display order.
    virtual std::vector<MonthPlace> monthPlaces() const = 0;

    // A month's box: its name on top, the weekday initials, six weeks of seven days.
    struct MonthBox
    {
        QRect title;
        QRect weekdays;
        QRect days; // 6 x 7 cells
    };
    MonthBox monthBox(const QRect& place) const;
    // As deep as the caption's lines need (captionText), a title line at least.
    QRect captionRect(int width) const;
    // The caption as the bar draws it on a window this wide: its font and, where it does not
    // fit on one line even in the calendar's smallest type, its lines; no lines: one line.
    struct CaptionText
    {
        QFont font;
        QStringList lines;
    };
    virtual CaptionText captionText(int width, QPaintDevice* device) const;
    // The place of a row of months on a window `size` large.
    virtual QRect rowRect(const QSize& size, int row) const = 0;
    QRect dayCell(const QRect& days, int index) const;
    // Where the month's first day falls in its first week, 0 to 6, weeks starting on the
    // first weekday (1 Sunday to 7 Saturday).
    static int firstColumn(const QDate& first, int firstWeekday);

    // Paints a month: title, weekday initials, days with their styles and texts.
    void paintMonth(QPainter& painter, const QDate& first, const QRect& place, int firstWeekday,
                    const QString& title, bool showToday, bool showSelected, int font3D) const;
    // Text with the 3-D effect (0 none, 1/2 raised light/heavy, 3/4 inset light/heavy).
    static void drawText3D(QPainter& painter, const QRect& rect, int flags, const QString& text, int effect);
    // The font, made smaller a quarter point at a time (to the calendar's smallest type at the
    // least, which a print keeps legible) until the text is at most the width wide on the device.
    QFont fittingFont(QFont font, const QString& text, int width, QPaintDevice* device) const;
    // The text broken between words into lines at most the width wide in the metrics. A word
    // alone wider than that is cut short with an ellipsis on the screen; a print (a picture
    // device) keeps every letter, the word going on over lines.
    static QStringList wrappedLines(const QString& text, const QFontMetrics& metrics, int width,
                                    const QPaintDevice* device);

    // Moves the months shown back (-1) or on (+1), as the caption bar's arrows and Page Up,
    // Page Down do.
    virtual void Step(int direction) = 0;
    QRect arrowRect(bool next) const { return arrowRect(next, width()); }
    QRect arrowRect(bool next, int width) const;
    void paintArrows(QPainter& painter, int width) const;

    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    QFont m_titleFont;
    QFont m_dayFont;
    QString m_caption;

private:
    struct Style
    {
        QColor colour;
        QFont font;
    };
    struct DayMark
    {
        int style = -1;
        QString text;
    };
    int styleIndex(const QString& style) const;

    std::array<Style, 4> m_styles;
    QHash<qint64, DayMark> m_days; // by Julian day
    QDate m_selected;
};
