#pragma once

#include "EARCalendar.h"

// The attendance record's year calendar: twelve months from the first month shown, three
// columns by four rows or four by three, under a caption bar with the caption and the
// years. The arrows at the ends of the caption bar (and Page Up, Page Down) move a year.
class CEARYear : public CEARCalendar
{
    Q_OBJECT
public:
    explicit CEARYear(QWidget* parent = nullptr);

    enum Orientation
    {
        ThreeByFour = 2, // three columns, four rows
        FourByThree = 3
    };
    enum YearAlignment
    {
        LeftJustify = 0,
        RightJustify = 1,
        LeftOfCaption = 2,
        RightOfCaption = 3
    };
    enum CaptionAlignment
    {
        CaptionLeft = 1,
        CaptionRight = 4,
        CaptionCentre = 7
    };

    void SetDividerStyle(int style) { m_divider = style; } // 0 black, 1 dark grey, 2 raised, 3 inset
    int GetDividerStyle() const { return m_divider; }
    void SetFont3D(int effect) { m_font3D = effect; }
    int GetFont3D() const { return m_font3D; }
    void SetOrientation(int orientation) { m_orientation = orientation == FourByThree ? FourByThree : ThreeByFour; }
    int GetOrientation() const { return m_orientation; }
    void SetShowCentury(bool show) { m_century = show; }
    bool GetShowCentury() const { return m_century; }
    void SetShowSelectedDate(bool show) { m_showSelected = show; }
    bool GetShowSelectedDate() const { return m_showSelected; }
    void SetShowToday(bool show) { m_showToday = show; }
    bool GetShowToday() const { return m_showToday; }
    void SetFirstDayOfWeek(int day) { m_firstWeekday = qBound(1, day, 7); } // 1 Sunday
    int GetFirstDayOfWeek() const { return m_firstWeekday; }
    void SetFirstMonth(int month) { m_firstMonth = qBound(1, month, 12); }
    int GetFirstMonth() const { return m_firstMonth; }
    void SetStartYearAlignment(int alignment) { m_startYearAlign = alignment; }
    int GetStartYearAlignment() const { return m_startYearAlign; }
    void SetEndYearAlignment(int alignment) { m_endYearAlign = alignment; }
    int GetEndYearAlignment() const { return m_endYearAlign; }
    void SetCaptionAlignment(int alignment) { m_captionAlign = alignment; }
    int GetCaptionAlignment() const { return m_captionAlign; }

    // The year of the first month shown.
    void SetYear(int year);
    int GetYear() const { return m_year; }

    // The caption bar and the place of the month shown index-th (0 to 11).
    QRect GetMonthRect(int index) const;
    QRect GetDayRect(const QDate& date) const override;
    // The year texts as the caption bar shows them (the end year only when the months run
    // into a second year).
    QString GetYearText(int year) const;

    QSize sizeHint() const override { return {540, 330}; }

    int MonthRows() const override { return 12 / columns(); }
    void PaintBand(QPainter& painter, const QSize& size, int first, int count) const override;

protected:
    std::vector<MonthPlace> monthPlaces() const override;
    QRect rowRect(const QSize& size, int row) const override;
    CaptionText captionText(int width, QPaintDevice* device) const override;
    void paintEvent(QPaintEvent* event) override;
    void Step(int direction) override;

private:
    int columns() const { return m_orientation == FourByThree ? 4 : 3; }
    QDate monthShown(int index) const;
    QRect monthRect(const QSize& size, int index) const;
    // The caption bar's texts on a window this wide: the years at its ends, and between the
    // arrows (`from` to `to`) the caption with the years beside it, on one line or on lines.
    struct CaptionLayout
    {
        QString leftYears;
        QString rightYears;
        int from = 0;
        int to = 0;
        QString caption;
        CaptionText text;
    };
    CaptionLayout captionLayout(int width, QPaintDevice* device) const;
    void paintCaption(QPainter& painter, int width) const;
    void paintDividers(QPainter& painter, const QSize& size, int first, int count) const;

    int m_divider = 1;
    int m_font3D = 0;
    int m_orientation = ThreeByFour;
    bool m_century = true;
    bool m_showSelected = true;
    bool m_showToday = true;
    int m_firstWeekday = 1;
    int m_firstMonth = 1;
    int m_startYearAlign = RightOfCaption;
    int m_endYearAlign = RightOfCaption;
    int m_captionAlign = CaptionCentre;
    int m_year;
};
