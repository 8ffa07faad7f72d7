#pragma once

#include "CommandHelpTarget.h"
#include "FormView.h"
#include "Printable.h"
#include "TimePeriodLine.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QTimer>

class QPainter;

// What the holiday year planner shows; the ">>" and "<<" buttons move the dates a year.
struct HolidayPlannerCriteria
{
    QString dept;
    QString loc;
    QString startDate; // "yyyy-mm-dd" once the chart has loaded
    QString endDate;
};
HolidayPlannerCriteria& GetHolidayPlannerCriteria();

// "Holiday Year Planner": twelve month rows of 31 days with a bar for every holiday (or
// its part in that month) of the chosen department and location in the period, of the
// employees the user may see. Resting the mouse on a bar names the employee and dates; a
// click on a row enlarges that month, another click goes back. Prints on one landscape page.
class CTimelineView : public CFormView, public CPrintable, public CCommandHelpTarget
{
    Q_OBJECT
public:
    explicit CTimelineView(QWidget* parent = nullptr);
    ~CTimelineView() override;

    enum : int
    {
        IDD = 251,
        IDC_PREVIOUS_YEAR = 1249,
        IDC_NEXT_YEAR = 1250,
        HELP_ID = 253,
    };

    void OnInitialUpdate() override;
    void DoDataExchange(CDataExchange*) override {}
    void LoadHolidayPeriods();
    void AddTimePeriod(int startDay, int endDay, int month, int colour, const QString& label);
    // The band when no bar of the row and band overlaps the days, else 0.
    int FindFreeBand(int startDay, int endDay, int row, int band) const;
    void FreeTimePeriods();
    void OnNextYear();
    void OnPreviousYear();

    bool OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    bool OnCommandHelp(unsigned context) override;

    const QList<CTimePeriodLine>& Lines() const { return m_lines; }
    int BandCount() const { return m_nBands; }
    QString Title() const { return m_strTitle; }
    // The month shown on a row (1-12).
    int RowMonth(int row) const { return m_months[row - 1]; }
    int ZoomedRow() const { return m_bZoomed ? m_nZoomRow : 0; }
    bool IsLabelShown() const { return m_bLabelShown; }
    QString LabelText() const { return m_strLabel; }
    // The chart drawn on a painter's device: printing uses the page's geometry.
    void Draw(QPainter& painter, bool printing);
    // Where a logical point of the screen chart is, in the view's pixels.
    QPoint LogicalToScreen(int x, int y) const;
    // What resting the mouse at a point of the view does (the timer's work).
    void ShowLabelAt(QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // How the printed chart lies on a page: drawn smaller by `scale` where the page is
    // smaller than the chart, a quarter turned where that draws it larger and its own turn
    // would not be legible, and whether its smallest type is legible so.
    struct PrintFit
    {
        double scale = 1.0;
        bool turned = false;
        bool legible = true;
        bool byDepth = false; // the paper's height, not its width, sets the scale
    };
    PrintFit FitPage(const CDC& dc) const;
    void OnTimer();
    int rowOfMonth(int month) const;
    // A bar's rectangle in logical units (left, top, right, bottom; y upward).
    QRect barRect(const CTimePeriodLine& line, int top) const;

    QStringList m_monthNames;
    int m_nTop = -120;
    int m_months[12] = {};
    QString m_strTitle;
    QString m_strDept;
    QString m_strLoc;
    QList<CTimePeriodLine> m_lines;
    int m_nBands = 1;
    QString m_strLabel;
    QRect m_labelRect; // in the view's pixels
    bool m_bLabelShown = false;
    QPoint m_lastMouse;
    QPoint m_timerMouse;
    QTimer m_timer;
    bool m_bZoomed = false;
    int m_nZoomRow = 1;
    // The dates the planner was opened on and how many years "<<" and ">>" have moved them:
    // each move starts from the dates chosen, so 29 February shown as 28 in a year without
    // one is 29 February again in the next leap year.
    QDate m_chosenStart;
    QDate m_chosenEnd;
    int m_nYearsMoved = 0;
    void moveYears(int years);
};
