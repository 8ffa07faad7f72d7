/*
 * Draws holidays as coloured bars on a chart of twelve month rows and 31 day columns, on screen
 * and on one printed page. LoadHolidayPeriods reads the holidays for the shared criteria, cuts
 * them at the month ends and hands the pieces to AddTimePeriod, which stacks overlapping ones in
 * bands. Draw paints the resulting m_lines, and barRect gives the same rectangles to the painting
 * and to the mouse label. The year buttons rewrite the criteria and load again. Logical y grows
 * upward, so going down the chart means subtracting.
 */
#include "TimelineView.h"

#include "BaseView.h"
#include "DC.h"
#include "DateFunctions.h"
#include "Document.h"
#include "EmpSet.h"
#include "Help.h"
#include "HolSet.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "MessageBox.h"
#include "OrganisationName.h"
#include "PrintInfo.h"
#include "ReportRenderer.h"
#include "UserAccess.h"
#include "WaitCursor.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <iterator>

namespace {

// Logical units of the chart (y upward from the view's top).
constexpr int kScreenTop = -120;
constexpr int kPrintTop = -200;
constexpr int kRowHeight = 60;
// Twelve rows of kRowHeight: 12 x 60 = 720. The width agrees in the same way, 31 days of 45 units
// from 120 to 1515, so a change to one of these figures needs the others changed too.
constexpr int kChartHeight = 720;
constexpr int kChartLeft = 120;
constexpr int kChartRight = 1515;
constexpr int kNamesRight = 115;
constexpr int kDayWidth = 45;
constexpr int kLabelLimit = 1500;
constexpr int kLabelLowest = -810;
constexpr int kRestMs = 500;
// On screen 254 units are 96 pixels (a unit is a tenth of a millimetre); printed, a unit is
// two dots of a 300-dot printer, so the chart spans a landscape page.
constexpr double kScreenScale = 96.0 / 254.0;
constexpr double kPrintUnitsPerInch = 150.0;
// The printed chart's depth, from the title's top to the chart's foot, and the cell of its
// smallest type (the month names and the day numbers).
constexpr int kPrintDepth = kChartHeight - kPrintTop + 1;
// Must stay equal to the cell height Draw gives the month names and day numbers when printing,
// because FitPage judges legibility by it.
constexpr int kSmallestCell = 20;

// Day 1 starts at 75 + 45 = 120, which is kChartLeft, and day 31 at 1470. dayRight(31) is 1515,
// which is kChartRight, so a one-day bar fills one whole column.
int dayLeft(int day)
{
    return 75 + kDayWidth * day;
}

int dayRight(int day)
{
    return kChartLeft + kDayWidth * day;
}

// The device palette's twenty static colours; a bar takes its colour number's entry, from
// 1 on, skipping black and white. The palette's cream would hardly show on the white chart:
// an orange takes its place.
QColor paletteColour(int number)
{
    static const QColor colours[] = {{128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
                                     {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192},
                                     {166, 202, 240}, {255, 128, 0}, {160, 160, 164}, {128, 128, 128},
                                     {255, 0, 0},     {0, 255, 0},     {255, 255, 0},   {0, 0, 255},
                                     {255, 0, 255},   {0, 255, 255}};
    constexpr int count = int(std::size(colours));
    // Numbers wrap round the 18 entries: 1 takes the first, 18 the last and 19 the first again.
    // Adding count before the second remainder keeps the index from going negative, as C++
    // remainders take the sign of the dividend.
    return colours[((number - 1) % count + count) % count];
}

// Text drawn at a logical point of the chart: the mapping of the painter's device.
struct ChartMapping
{
    double scale;
    QPointF origin;
    // The y is negated because a painter's y grows downward: on screen the point (120, -120) lands
    // about 45 pixels right and 45 down.
    QPointF map(double x, double y) const { return origin + QPointF(x * scale, -y * scale); }
    // Some callers give the lower corner first, as for the black rule under the day numbers;
    // normalized turns those into proper rectangles as well.
    QRectF map(const QRect& r) const { return QRectF(map(r.left(), r.top()), map(r.right(), r.bottom())).normalized(); }
    // A font whose cell (ascent and descent) is height logical units.
    QFont font(int height, bool italic) const
    {
        QFont f(QStringLiteral("Arial"));
        f.setWeight(QFont::Bold);
        f.setItalic(italic);
        // Measured at a large size so that rounding hardly matters, then scaled down. A cell of 45
        // units on screen is about 17 pixels; if the probe's ascent and descent came to 1150, the
        // font would be 15 pixels. The floor of 1 is there because Qt refuses a pixel size of
        // zero.
        f.setPixelSize(1000);
        const QFontMetricsF probe(f);
        f.setPixelSize(qMax(1, qRound(height * scale * 1000 / (probe.ascent() + probe.descent()))));
        return f;
    }
    double units(double pixels) const { return pixels / scale; }
};

// The criteria's dates are held year first.
QDate parseCriteriaDate(const QString& text)
{
    return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
}

// Moves a date by whole years, keeping its day and month where the new year has them. The years
// form a ring of 9900, from 100 to 9999: 9999 + 1 gives 100, and 100 - 1 gives 9999. 29 February
// becomes the 28th in a year that is not a leap year.
QDate moveYear(const QDate& date, int years)
{
    // Past 9999 the years go round to 100, and below 100 to 9999.
    const int year = 100 + ((date.year() + years - 100) % 9900 + 9900) % 9900;
    QDate moved(year, date.month(), date.day());
    return moved.isValid() ? moved : QDate(year, date.month(), 28);
}

} // namespace

HolidayPlannerCriteria& GetHolidayPlannerCriteria()
{
    // One object for the whole program: the dialog's command fills it, and the view both reads it
    // and rewrites it when the year is moved.
    static HolidayPlannerCriteria criteria;
    return criteria;
}

CTimelineView::CTimelineView(QWidget* parent) : CFormView(IDD, parent)
{
    m_monthNames = {QStringLiteral("Jan"),  QStringLiteral("Feb"), QStringLiteral("Mar"),  QStringLiteral("Apr"),
                    QStringLiteral("May"),  QStringLiteral("June"), QStringLiteral("July"), QStringLiteral("Aug"),
                    QStringLiteral("Sept"), QStringLiteral("Oct"), QStringLiteral("Nov"),  QStringLiteral("Dec")};
    // Without tracking, Qt reports mouse moves only while a button is down, and neither the cross
    // cursor nor the resting label would work.
    setMouseTracking(true);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CTimelineView::OnTimer);
    OnCommand(IDC_NEXT_YEAR, &CTimelineView::OnNextYear);
    OnCommand(IDC_PREVIOUS_YEAR, &CTimelineView::OnPreviousYear);
    OnCommand(ID_FILE_PRINT, [this] { DoFilePrint(this); });
    OnCommand(ID_FILE_PRINT_PREVIEW, [this] { DoFilePrintPreview(this); });
}

CTimelineView::~CTimelineView()
{
    // The preview ends while this view can still turn the printer back.
    ClosePrintPreview();
    FreeTimePeriods();
}

void CTimelineView::OnInitialUpdate()
{
    CWaitCursor wait;
    HolidayPlannerCriteria& criteria = GetHolidayPlannerCriteria();
    // Kept apart from the criteria, which moveYears overwrites, so that each move can be counted
    // from the dates first chosen.
    m_chosenStart = parseCriteriaDate(criteria.startDate);
    m_chosenEnd = parseCriteriaDate(criteria.endDate);
    m_nYearsMoved = 0;
    // The rows begin with the month of the start date: a period from April runs April to December,
    // then January to March. An unreadable date has month 0 in Qt, and the rows then begin with
    // January.
    int month = parseCriteriaDate(criteria.startDate).month();
    if (month < 1)
        month = 1;
    for (int& rowMonth : m_months) {
        rowMonth = month;
        month = month % 12 + 1;
    }
    // The mouse handlers measure from m_nTop while Draw uses kScreenTop, so the two must agree or
    // clicks and labels would miss the bars.
    m_nTop = kScreenTop;
    if (CKybApp* app = CKybApp::instance()) {
        if (CMDIChildWnd* frame = GetParentFrame())
            frame->SetWindowText(app->GetPendingCaption());
        if (CDocument* doc = GetDocument())
            doc->SetTitle(app->GetPendingCaption());
    }
    SetHelpId(HELP_ID);
    CFormView::OnInitialUpdate();
    m_strDept = criteria.dept;
    m_strLoc = criteria.loc;
    ShowDlgItem(IDC_NEXT_YEAR);
    ShowDlgItem(IDC_PREVIOUS_YEAR);
    // Comes after m_strDept and m_strLoc are set, as the title and the choice of employees are
    // made from them.
    LoadHolidayPeriods();
}

bool CTimelineView::OnCommandHelp(unsigned context)
{
    ShowHelpContext(context ? context : unsigned(HID_BASE_RESOURCE) + HELP_ID);
    return true;
}

void CTimelineView::FreeTimePeriods()
{
    m_lines.clear();
    // Back to 1 and not 0, because barRect divides by the number of bands.
    m_nBands = 1;
}

// Adds the bars of the current criteria to m_lines without emptying it first, so a reload has to
// call FreeTimePeriods beforehand, as moveYears does; otherwise the old bars would stay and push
// the new ones into further bands.
void CTimelineView::LoadHolidayPeriods()
{
    CWaitCursor wait;
    HolidayPlannerCriteria& criteria = GetHolidayPlannerCriteria();
    const QDate periodStart = parseCriteriaDate(criteria.startDate);
    const QDate periodEnd = parseCriteriaDate(criteria.endDate);
    m_strTitle = QStringLiteral("Dept: %1, Loc: %2,  %3 - %4")
                     .arg(m_strDept, m_strLoc, periodStart.toString(QStringLiteral("dd/MM/yyyy")),
                          periodEnd.toString(QStringLiteral("dd/MM/yyyy")));
    criteria.startDate = periodStart.toString(QStringLiteral("yyyy-MM-dd"));
    criteria.endDate = periodEnd.toString(QStringLiteral("yyyy-MM-dd"));

    CHolSet holidays;
    // Takes holidays that overlap the period, not just those inside it: one from 28 December to 3
    // January belongs to a period starting on 1 January.
    if (!OpenSet(QStringLiteral("[e-hols] WHERE NOT ([e-hols].EndDate < %1 OR [e-hols].StartDate > %2)")
                     .arg(StoredDateToSql(QDateToStoredDate(periodStart)), StoredDateToSql(QDateToStoredDate(periodEnd))),
                 &holidays, CRecordset::forwardOnly, CRecordset::readOnly)) {
        update();
        return;
    }
    // Only the employees the user may see, as in every list of employees.
    const QString access = UserAccessFilter();
    int colour = 0;
    long previous = -1;
    // <<ALL>> lets every code through and <<BLANK>> an empty one; other choices must equal the
    // code exactly.
    const auto chosen = [](const QString& choice, const QString& code) {
        return choice == QLatin1String("<<ALL>>") || choice == code ||
               (choice == QLatin1String("<<BLANK>>") && code.isEmpty());
    };
    for (; !holidays.IsEOF(); holidays.MoveNext()) {
        // Cut to the period, and the label below shows the cut dates: 28 December to 3 January in
        // a period from 1 January becomes 1 to 3 January. A piece without a valid end, or ending
        // before it starts, is passed over.
        const QDate start = qMax(StoredDateToQDate(holidays.m_StartDate), periodStart);
        const QDate end = qMin(StoredDateToQDate(holidays.m_EndDate), periodEnd);
        if (!start.isValid() || !end.isValid() || end < start)
            continue;
        // Looked up for each holiday. No row means the employee does not exist or the access
        // filter hides him, and the holiday is left out without a message.
        CEmpSet employee;
        if (!OpenSet(QStringLiteral("[Employee] where [Employee].empid = %1 AND %2").arg(holidays.m_empid).arg(access),
                     &employee, CRecordset::forwardOnly, CRecordset::readOnly) ||
            employee.IsEOF())
            continue;
        // The number rises when the employee differs from the one before, so rows for employees 7,
        // 7, 9, 7 get colours 1, 1, 2, 3. This stands before the department, location and leaver
        // tests, so an employee dropped by those still uses up a number.
        if (holidays.m_empid != previous) {
            ++colour;
            previous = holidays.m_empid;
        }
        if (employee.m_left || !chosen(m_strDept, employee.m_DeptCode) || !chosen(m_strLoc, employee.m_LocCode))
            continue;
        const QString label = QStringLiteral("%1 - %2, %3 %4/%5/%6 - %7/%8/%9")
                                  .arg(holidays.m_empid)
                                  .arg(employee.m_Surname, employee.m_Firstname)
                                  .arg(start.day())
                                  .arg(start.month())
                                  .arg(start.year())
                                  .arg(end.day())
                                  .arg(end.month())
                                  .arg(end.year());
        // One bar per month the piece touches, each month taken in its own year.
        for (QDate first = start; first <= end;) {
            // The first of the month plus a month less a day gives the right end for every month
            // length. A holiday from 28 January to 3 March becomes three bars: 28 to 31 January,
            // the whole of February, and 1 to 3 March. They share one label with the dates of the
            // whole piece.
            const QDate monthEnd = QDate(first.year(), first.month(), 1).addMonths(1).addDays(-1);
            const QDate last = qMin(monthEnd, end);
            AddTimePeriod(first.day(), last.day(), first.month(), colour, label);
            first = monthEnd.addDays(1);
        }
    }
    update();
}

// Months are matched without their year, so in a period longer than a year both Januaries fall in
// the same row, and the bands keep their bars apart. The final return is not reached once
// OnInitialUpdate has put the twelve months in m_months.
int CTimelineView::rowOfMonth(int month) const
{
    for (int row = 1; row <= 12; ++row)
        if (m_months[row - 1] == month)
            return row;
    return 1;
}

void CTimelineView::AddTimePeriod(int startDay, int endDay, int month, int colour, const QString& label)
{
    // The month field holds the chart row from here on, not the calendar month; barRect,
    // FindFreeBand and the zoom all compare it as a row.
    CTimePeriodLine line{startDay, endDay, rowOfMonth(month), colour, 1, label};
    m_nBands = 1;
    for (const CTimePeriodLine& held : m_lines)
        m_nBands = qMax(m_nBands, held.band);
    // Takes the lowest free band and opens a new one when none is free. In one row, bars for days
    // 1-5, 3-8 and 6-10 get bands 1, 2 and 1. The band count is for the whole chart, so one
    // crowded month makes the bars of the other rows thinner too.
    int band = 0;
    for (int k = 1; k <= m_nBands && band == 0; ++k)
        band = FindFreeBand(startDay, endDay, line.month, k);
    if (band == 0)
        band = ++m_nBands;
    line.band = band;
    m_lines.append(line);
    update();
}

// Returns band when the days are free there, or 0 when they clash with a bar already held. Both
// end days count, so a bar ending on day 5 clashes with one starting on day 5. The last test
// catches a held bar lying wholly inside the new one, such as 12-15 within 10-20, where neither
// new end falls in the held bar.
int CTimelineView::FindFreeBand(int startDay, int endDay, int row, int band) const
{
    for (const CTimePeriodLine& held : m_lines) {
        if (held.month != row || held.band != band)
            continue;
        const auto within = [&held](int day) { return day >= held.startDay && day <= held.endDay; };
        if (within(startDay) || within(endDay) || (held.startDay >= startDay && held.endDay <= endDay))
            return 0;
    }
    return band;
}

// Gives a bar's rectangle in logical units. With two bands and top at -120, band 2 of row 3 has a
// height of 30, a row top of -240, and so runs from -270 to -300. When zoomed, the single row
// shown takes the full chart height, and the row number no longer matters.
QRect CTimelineView::barRect(const CTimePeriodLine& line, int top) const
{
    int upper = 0;
    int lower = 0;
    if (m_bZoomed) {
        const int height = kChartHeight / m_nBands;
        upper = top - height * (line.band - 1);
        lower = top - height * line.band;
    } else {
        const int height = kRowHeight / m_nBands;
        const int rowTop = top - kRowHeight * (line.month - 1);
        upper = rowTop - height * (line.band - 1);
        lower = rowTop - height * line.band;
    }
    return QRect(QPoint(dayLeft(line.startDay), upper), QPoint(dayRight(line.endDay), lower));
}

// Serves the screen and the printer. Later parts are painted over earlier ones: bars, grid, black
// rules, then the mouse label, so that order matters. The zoom applies to print as well: a chart
// zoomed to one month is printed that way.
void CTimelineView::Draw(QPainter& painter, bool printing)
{
    const int top = printing ? kPrintTop : kScreenTop;
    const ChartMapping m = printing
                               ? ChartMapping{painter.device()->logicalDpiX() / kPrintUnitsPerInch, QPointF(0, 0)}
                               : ChartMapping{kScreenScale, QPointF(0, 0)};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const auto textAt = [&](double x, double y, const QString& text) {
        // The point is the text cell's top left corner, as the chart's text was placed.
        const QFontMetricsF fm(painter.font());
        // Qt places text by its baseline, hence the ascent added to the top of the cell.
        painter.drawText(m.map(x, y) + QPointF(0, fm.ascent()), text);
    };
    const auto extent = [&](const QString& text) {
        const QFontMetricsF fm(painter.font());
        return QSizeF(m.units(fm.horizontalAdvance(text)), m.units(fm.ascent() + fm.descent()));
    };

    painter.setFont(m.font(printing ? 40 : 45, true));
    painter.setPen(Qt::black);
    if (printing) {
        textAt(1, 0, GetOrganisationName() + QStringLiteral(" - Holiday Year Planner"));
        // The cell is about 40 units high, so this line starts near -40, just under the
        // organisation's name.
        textAt(1, extent(m_strTitle).height() - 80, m_strTitle);
    } else {
        const QSizeF size = extent(m_strTitle);
        // Centres the title on x = 800: a width of 400 starts at 600 and ends at 1000.
        textAt((600 - size.width()) / 2 + 500, (size.height() - 80) / 2, m_strTitle);
    }

    painter.setFont(m.font(printing ? 20 : 35, false));
    painter.setPen(QApplication::palette().color(QPalette::Highlight));
    // Used as a common width, so that the month names begin at the same x instead of being aligned
    // on the right.
    const QSizeF june = extent(QStringLiteral("June "));
    for (int row = 1; row <= 12; ++row) {
        // A zoomed month keeps its name at its own row's height, although its bars fill the whole
        // chart.
        if (m_bZoomed && row != m_nZoomRow)
            continue;
        textAt(kNamesRight - june.width(), top + (june.height() - kRowHeight) / 2 - kRowHeight * (row - 1),
               m_monthNames.at(m_months[row - 1] - 1));
    }
    for (int day = 1; day <= 31; ++day) {
        const QString number = QString::number(day);
        const QSizeF size = extent(number);
        // Centred in the day's column and above the chart: a cell of 35 units starts 45 above top
        // and ends 10 above it.
        textAt(dayLeft(day) + (kDayWidth - size.width()) / 2, top + 5 + (size.height() + 45) / 2, number);
    }

    // A pen of width 0 is cosmetic in Qt: one pixel wide whatever scaling the painter has.
    painter.setPen(QPen(Qt::black, 0));
    for (const CTimePeriodLine& line : m_lines) {
        if (m_bZoomed && line.month != m_nZoomRow)
            continue;
        painter.setBrush(paletteColour(line.colour));
        painter.drawRect(m.map(barRect(line, top)));
    }

    // White dots show over the coloured bars. Zoomed, the row lines in between would cut across
    // the one month shown, so just the line at the foot is drawn.
    if (!printing) {
        painter.setPen(QPen(Qt::white, 0, Qt::DotLine));
        for (int k = 0; k <= 31; ++k)
            painter.drawLine(m.map(kChartLeft + kDayWidth * k, top), m.map(kChartLeft + kDayWidth * k, top - kChartHeight));
        for (int k = m_bZoomed ? 12 : 0; k <= 12; ++k)
            painter.drawLine(m.map(kChartLeft, top - kRowHeight * k), m.map(kChartRight, top - kRowHeight * k));
    }

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRect(m.map(QRect(QPoint(75, top - 5), QPoint(kChartRight, top))));
    painter.drawRect(m.map(QRect(QPoint(kNamesRight, top + 45), QPoint(kChartLeft, top - kChartHeight))));

    if (m_bLabelShown && !printing) {
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::white);
        // Already in pixels, as ShowLabelAt stored it, so it is not mapped again.
        painter.drawRect(m_labelRect);
        painter.setFont(m.font(45, false));
        const QFontMetricsF fm(painter.font());
        painter.drawText(QPointF(m_labelRect.left() + 10 * m.scale, m_labelRect.top() + 10 * m.scale + fm.ascent()),
                         m_strLabel);
    }
    painter.restore();
}

void CTimelineView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Draw(painter, false);
}

QPoint CTimelineView::LogicalToScreen(int x, int y) const
{
    return ChartMapping{kScreenScale, QPointF(0, 0)}.map(x, y).toPoint();
}

void CTimelineView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    const QRect chart(LogicalToScreen(kChartLeft, m_nTop - 5), LogicalToScreen(kChartRight, m_nTop - kChartHeight));
    setCursor(chart.normalized().contains(position) ? Qt::CrossCursor : Qt::ArrowCursor);
    m_lastMouse = position;
    // A move event at the same point neither restarts the wait nor hides a label that is showing.
    if (position == m_timerMouse)
        return;
    m_timer.stop();
    m_timerMouse = position;
    m_timer.start(kRestMs);
    if (m_bLabelShown) {
        m_bLabelShown = false;
        // Two pixels more on each side, so that the outline is wiped along with the box.
        update(m_labelRect.adjusted(-2, -2, 2, 2));
    }
}

void CTimelineView::OnTimer()
{
    ShowLabelAt(m_lastMouse);
}

// Shows the label of the first bar in loading order that contains the point, given in pixels;
// where there is none, nothing is shown. It relies on barRect giving the rectangles Draw painted,
// including when zoomed.
void CTimelineView::ShowLabelAt(QPoint position)
{
    m_timer.stop();
    const ChartMapping m{kScreenScale, QPointF(0, 0)};
    for (const CTimePeriodLine& line : m_lines) {
        if ((m_bZoomed && line.month != m_nZoomRow) || line.label.isEmpty())
            continue;
        if (!m.map(barRect(line, m_nTop)).contains(position))
            continue;
        const QFontMetricsF fm(m.font(45, false));
        // The 20 extra units are a margin of 10 on either side, matching the offset at which Draw
        // places the text.
        const int width = qMin(kLabelLimit, qRound(m.units(fm.horizontalAdvance(line.label))) + 20);
        const int height = qRound(m.units(fm.ascent() + fm.descent())) + 20;
        const QPointF mouse(m.units(position.x()), -m.units(position.y()));
        // Shifted left when it would pass the limit: with the mouse at 1300 and a width of 400,
        // the box starts at 1100. It opens 30 units below the pointer, but its top goes no lower
        // than kLabelLowest.
        const int left = mouse.x() + width > kLabelLimit ? kLabelLimit - width : int(mouse.x());
        const int labelTop = qMax(kLabelLowest, int(mouse.y()) - 30);
        m_strLabel = line.label;
        m_labelRect = m.map(QRect(QPoint(left, labelTop), QPoint(left + width, labelTop - height))).toAlignedRect();
        m_bLabelShown = true;
        update(m_labelRect.adjusted(-2, -2, 2, 2));
        return;
    }
}

void CTimelineView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        CFormView::mousePressEvent(event);
        return;
    }
    m_timer.stop();
    m_bLabelShown = false;
    // When zoomed, a left click anywhere in the view goes back to the twelve months.
    if (m_bZoomed) {
        m_bZoomed = false;
        update();
        return;
    }
    const double y = -event->position().y() / kScreenScale;
    const int d = int(y) - m_nTop;
    if (d < 0) {
        // d is negative below the chart's top, and the division drops the fraction: 130 units down
        // gives 1 + 2 = row 3. Below the chart the result is 13 or more and is refused. The x is
        // not looked at, so a click on a month's name zooms too.
        const int row = 1 - d / kRowHeight;
        if (row >= 1 && row <= 12) {
            m_bZoomed = true;
            m_nZoomRow = row;
        }
    }
    update();
}

void CTimelineView::OnNextYear()
{
    moveYears(1);
}

void CTimelineView::OnPreviousYear()
{
    moveYears(-1);
}

// Moves both ends of the period and loads again. The moves add up in m_nYearsMoved: 29 February
// 2024 shows as the 28th after one step, and as the 29th again after four. The months do not
// change, so the order of the rows set in OnInitialUpdate still holds.
void CTimelineView::moveYears(int years)
{
    CWaitCursor wait;
    FreeTimePeriods();
    HolidayPlannerCriteria& criteria = GetHolidayPlannerCriteria();
    // From the dates chosen, never from those shown: a date moved to 28 February stays 28.
    const QDate start = m_chosenStart.isValid() ? m_chosenStart : parseCriteriaDate(criteria.startDate);
    const QDate end = m_chosenEnd.isValid() ? m_chosenEnd : parseCriteriaDate(criteria.endDate);
    const int moved = m_chosenStart.isValid() ? m_nYearsMoved + years : years;
    criteria.startDate = moveYear(start, moved).toString(QStringLiteral("yyyy-MM-dd"));
    criteria.endDate = moveYear(end, moved).toString(QStringLiteral("yyyy-MM-dd"));
    m_chosenStart = start;
    m_chosenEnd = end;
    m_nYearsMoved = moved;
    LoadHolidayPeriods();
    // Paints at once, unlike update, so the new year appears while the wait cursor is still up.
    repaint();
}

bool CTimelineView::OnPreparePrinting(CPrintInfo* pInfo)
{
    pInfo->SetMaxPage(1);
    pInfo->m_turn = QPageLayout::Landscape;
    return DoPreparePrinting(pInfo);
}

// Works out the scale and the turn for a page. OnBeginPrinting and OnPrint both call it, so the
// page that was judged legible is the page that is drawn.
CTimelineView::PrintFit CTimelineView::FitPage(const CDC& dc) const
{
    const double dpi = dc.GetDeviceCaps(LOGPIXELSX);
    const ChartMapping m{dpi / kPrintUnitsPerInch, QPointF(0, 0)};
    // A long organisation name takes the title past the chart's right edge.
    double width = kChartRight + 1;
    const QFontMetricsF title(m.font(40, true));
    for (const QString& line : {GetOrganisationName() + QStringLiteral(" - Holiday Year Planner"), m_strTitle})
        width = std::max(width, 1 + m.units(title.horizontalAdvance(line)));
    const double wide = m.units(dc.GetDeviceCaps(HORZRES));
    const double deep = m.units(dc.GetDeviceCaps(VERTRES));
    // Shrinks but does not enlarge: a page 1137 units wide, for a chart of 1516, gives 0.75 if the
    // depth allows it.
    const auto scaleFor = [&](double across, double down) { return std::min({1.0, across / width, down / kPrintDepth}); };
    // The points of the smallest type at the chart's own size.
    QFont probe(QStringLiteral("Arial"));
    probe.setWeight(QFont::Bold);
    probe.setPixelSize(1000);
    const QFontMetricsF cell(probe);
    // A cell of 20 units is 20 x 72 / 150 = 9.6 points; dividing by the font's own cell proportion
    // turns that into the type size, about 8.3 points for a proportion of 1.15.
    const double smallest = kSmallestCell * 72 / kPrintUnitsPerInch * 1000 / (cell.ascent() + cell.descent());
    PrintFit fit;
    fit.scale = scaleFor(wide, deep);
    const double across = scaleFor(deep, wide);
    // Turned just when the upright chart is too small to read and turning makes it larger; a
    // legible chart stays upright even if it would gain by turning.
    if (fit.scale * smallest < CReportRenderer::LeastPoints && across > fit.scale) {
        fit.scale = across;
        fit.turned = true;
    }
    fit.legible = fit.scale * smallest >= CReportRenderer::LeastPoints;
    const double down = fit.turned ? wide : deep;
    // Tells which side of the page is the tighter one, and so which of the two messages the user
    // gets.
    fit.byDepth = down / kPrintDepth < (fit.turned ? deep : wide) / width;
    return fit;
}

void CTimelineView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    CPrintable::OnBeginPrinting(pDC, pInfo);
    // A page on which the chart's type would be too small either way up prints nothing, and
    // the user is told so before anything is printed.
    const PrintFit fit = FitPage(*pDC);
    if (fit.legible)
        return;
    AfxMessageBox(fit.byDepth ? CReportRenderer::IllegibleTallMessage() : CReportRenderer::IllegibleMessage(),
                  MB_OK | MB_ICONEXCLAMATION);
    pInfo->m_bFailed = true;
}

void CTimelineView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    // The chart spans a large landscape page: on a smaller one it is drawn smaller, turned
    // a quarter (its top along the page's left edge) where that draws it larger.
    if (QPainter* painter = pDC->GetPainter()) {
        const PrintFit fit = FitPage(*pDC);
        painter->save();
        if (fit.turned) {
            // Moving to the foot of the page before the quarter turn makes the chart's x run up
            // the page and its downward direction run to the right. Without the move the chart
            // would lie off the page.
            painter->translate(0, pDC->GetDeviceCaps(VERTRES));
            painter->rotate(-90);
        }
        painter->scale(fit.scale, fit.scale);
        Draw(*painter, true);
        painter->restore();
    }
    // Set even when there is no painter, so that printing ends after this one page.
    pInfo->m_bContinuePrinting = false;
}
