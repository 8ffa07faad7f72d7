#pragma once

#include "EARCalendar.h"

// The attendance record's month calendar: one or two months under a caption bar, side by
// side when the calendar is wider than tall, else one above the other. Each day shows its
// number and, under it, the day's text. The arrows at the ends of the caption bar (and
// Page Up, Page Down) move a month.
class CEARMonth : public CEARCalendar
{
    Q_OBJECT
public:
    explicit CEARMonth(QWidget* parent = nullptr);

    void SetMonthsShown(int months);
    int GetMonthsShown() const { return m_monthsShown; }
    // The first month shown (any day of it).
    void SetMonth(const QDate& date);
    QDate GetMonth() const { return m_month; }

    QRect GetMonthRect(int index) const; // 0 or 1
    QRect GetDayRect(const QDate& date) const override;

    QSize sizeHint() const override { return {500, 420}; }

    int MonthRows() const override { return m_monthsShown == 2 && !sideBySide() ? 2 : 1; }
    void PaintBand(QPainter& painter, const QSize& size, int first, int count) const override;

protected:
    std::vector<MonthPlace> monthPlaces() const override;
    QRect rowRect(const QSize& size, int row) const override;
    void paintEvent(QPaintEvent* event) override;
    void Step(int direction) override;

private:
    // Two months go side by side or one above the other as the window is shaped, at any size.
    bool sideBySide() const { return width() >= height(); }
    QRect monthRect(const QSize& size, int index) const;

    int m_monthsShown = 1;
    QDate m_month;
};
