/*
 * Shows a month grid in which the user picks a date for a line edit. SetTargetEdit sets the shown
 * month and year and the chosen date, and must run before the dialog opens because OnInitDialog
 * fills the controls from them. Shown month and chosen date are separate, so browsing refills the
 * grid without moving the choice. Painting and mouse hits both use m_cells and the cell
 * rectangles. A click changes the choice; OK or a double click on a day writes it to the edit.
 */
#include "CalendarDlg.h"

#include "Control.h"
#include "DateFunctions.h"
#include "MaskedEdit.h"
#include "MessageBox.h"

#include <QComboBox>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

enum : int
{
    IDC_MONTH_PLACE = 1003,
    IDC_YEAR_PLACE = 1004,
    IDC_MONTHS = 1005,
    IDC_YEARS = 1006,
    IDC_GRID = 1007,
    IDC_MONTH_SPIN = 1066,
    IDC_YEAR_SPIN = 1068,
};

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2100;

// Colours of the palette the calendar was drawn with.
const QColor kNavy(0, 0, 128);
const QColor kCellGrey(192, 192, 192);
const QColor kDarkGrey(128, 128, 128);
const QColor kYellow(255, 255, 0);

// Face "Ariel" does not exist, so its Swiss family decides: the sans-serif face metric
// compatible with Arial. Heights are cell heights; the pixel size is the em inside them.
QFont calendarFont(int cellHeight, QFont::Weight weight)
{
    QFont font;
    font.setFamilies({QStringLiteral("Ariel"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif, QFont::PreferQuality);
    // Integer arithmetic: a cell height of 22 gives 19 pixels, and 16 gives 13.
    font.setPixelSize(cellHeight * 100 / 115);
    font.setWeight(weight);
    return font;
}

} // namespace

CCalendarDlg::CCalendarDlg(QWidget* parent) : CDialog(kTemplateId, parent)
{
    // Gives the members a valid state, starting from today, even if no edit is ever set.
    SetTargetEdit(nullptr, false);
}

void CCalendarDlg::SetTargetEdit(QLineEdit* edit, bool useEditDate)
{
    m_target = edit;
    QDate start = QDate::currentDate();
    if (edit && useEditDate) {
        QString text = edit->text();
        // Works on a copy, so the edit's own text is untouched. Text that is not a valid date
        // leaves today as the start.
        if (NormaliseDateString(text) && StoredDateToQDate(text).isValid())
            start = StoredDateToQDate(text);
    }
    // The month is kept zero-based, matching the combo and spin box: March 2024 is index 2 with
    // the text "2024".
    m_monthIndex = start.month() - 1;
    m_yearText = QString::number(start.year());
    // The headings are the system's own texts, whatever the user's locale.
    m_weekdays = {QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"), QStringLiteral("Thu"),
                  QStringLiteral("Fri"), QStringLiteral("Sat"), QStringLiteral("Sun")};
    m_chosen = start;
}

QDate CCalendarDlg::GetShownMonth() const
{
    return QDate(m_yearText.toInt(), m_monthIndex + 1, 1);
}

bool CCalendarDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* months = GetDlgItem<QComboBox>(IDC_MONTHS);
    auto* years = GetDlgItem<QComboBox>(IDC_YEARS);
    auto* monthSpin = GetDlgItem<QSpinBox>(IDC_MONTH_SPIN);
    auto* yearSpin = GetDlgItem<QSpinBox>(IDC_YEAR_SPIN);
    for (int month = 1; month <= 12; ++month)
        months->addItem(QLocale().standaloneMonthName(month));
    for (int year = kFirstYear; year <= kLastYear; ++year)
        years->addItem(QString::number(year));
    months->setCurrentIndex(m_monthIndex);
    years->setCurrentIndex(years->findText(m_yearText));
    monthSpin->setRange(0, 11);
    monthSpin->setValue(m_monthIndex);
    yearSpin->setRange(0, kLastYear - kFirstYear);
    // Spin box and combo both count from kFirstYear, so 2024 is 124 in each.
    yearSpin->setValue(m_yearText.toInt() - kFirstYear);

    // Connected only after the controls are filled: adding the first item to an empty combo makes
    // it current, and that signal would reset the month or year set earlier.
    connect(months, &QComboBox::currentIndexChanged, this, &CCalendarDlg::showMonth);
    connect(monthSpin, &QSpinBox::valueChanged, this, &CCalendarDlg::showMonth);
    connect(years, &QComboBox::currentIndexChanged, this, &CCalendarDlg::showYear);
    connect(yearSpin, &QSpinBox::valueChanged, this, &CCalendarDlg::showYear);

    // The placeholders only mark where the month name, the year and the grid are drawn.
    for (auto [id, place] : {std::pair{IDC_MONTH_PLACE, &m_monthPlace},
                             std::pair{IDC_YEAR_PLACE, &m_yearPlace}, std::pair{IDC_GRID, &m_grid}}) {
        if (QWidget* placeholder = GetDlgItem(id)) {
            *place = placeholder->geometry();
            // The geometry is copied first. deleteLater removes the widget only once control is
            // back in the event loop, so its id is cleared in the meantime.
            placeholder->deleteLater();
            SetControlId(placeholder, 0);
        }
    }
    fillGrid();
    return true;
}

// Both controls of a pair follow the one the user moved; the chosen date stays as it was.
void CCalendarDlg::showMonth(int monthIndex)
{
    // A combo box reports -1 when it has no current item.
    if (monthIndex < 0)
        return;
    m_monthIndex = monthIndex;
    // Without the blockers, setting the two controls would call this slot again. They last until
    // the method returns.
    const QSignalBlocker comboBlock(GetDlgItem(IDC_MONTHS));
    const QSignalBlocker spinBlock(GetDlgItem(IDC_MONTH_SPIN));
    GetDlgItem<QComboBox>(IDC_MONTHS)->setCurrentIndex(monthIndex);
    GetDlgItem<QSpinBox>(IDC_MONTH_SPIN)->setValue(monthIndex);
    fillGrid();
    repaint();
}

void CCalendarDlg::showYear(int yearIndex)
{
    if (yearIndex < 0)
        return;
    m_yearText = QString::number(kFirstYear + yearIndex);
    const QSignalBlocker comboBlock(GetDlgItem(IDC_YEARS));
    const QSignalBlocker spinBlock(GetDlgItem(IDC_YEAR_SPIN));
    GetDlgItem<QComboBox>(IDC_YEARS)->setCurrentIndex(yearIndex);
    GetDlgItem<QSpinBox>(IDC_YEAR_SPIN)->setValue(yearIndex);
    fillGrid();
    repaint();
}

// Weeks start on Monday: the 1st sits under its weekday and the days follow it.
void CCalendarDlg::fillGrid()
{
    const QDate first = GetShownMonth();
    // Clears every cell first, since the month shown before may have filled cells that this one
    // leaves empty.
    m_cells.fill(QString());
    const int lead = first.dayOfWeek() - 1; // 0 for a Monday, 6 for a Sunday
    // 1 March 2024 is a Friday, so lead is 4: day 1 goes to cell 4 and day 31 to cell 34. The
    // highest index possible is 6 + 30 = 36.
    for (int day = 1; day <= first.daysInMonth(); ++day)
        m_cells[lead + day - 1] = QString::number(day);
}

int CCalendarDlg::GetSelectedCell() const
{
    const QDate shown = GetShownMonth();
    if (m_chosen.year() != shown.year() || m_chosen.month() != shown.month())
        return -1;
    // With 15 March 2024 chosen and shown, 4 + 14 gives cell 18. When another month is shown, the
    // -1 above means no highlight.
    return shown.dayOfWeek() - 1 + m_chosen.day() - 1;
}

QRect CCalendarDlg::cellRect(int row, int column) const
{
    const int w = m_grid.width();
    const int h = m_grid.height();
    // Multiplying before dividing spreads the rounding over the rows: a height of 100 puts the
    // boundaries at 0, 14, 28, 42, 57, 71, 85 and 100. The -1 makes neighbours overlap by one
    // pixel, so they share a border line. Row 0 holds the weekday headings.
    const int top = m_grid.top() + row * h / 7 - 1;
    const int bottom = m_grid.top() + (row + 1) * h / 7;
    const int left = m_grid.left() + column * w / 7 - 1;
    const int right = m_grid.left() + (column + 1) * w / 7;
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void CCalendarDlg::paintEvent(QPaintEvent* event)
{
    CDialog::paintEvent(event);
    QPainter painter(this);
    painter.setBackgroundMode(Qt::TransparentMode);

    painter.setFont(calendarFont(22, QFont::Bold));
    painter.setPen(kNavy);
    painter.drawText(m_monthPlace, Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine,
                     QLocale().standaloneMonthName(m_monthIndex + 1));
    painter.drawText(m_yearPlace, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_yearText);

    const int selected = GetSelectedCell();
    const QFont headingFont = calendarFont(16, QFont::Bold);
    const QFont dayFont = calendarFont(16, QFont::DemiBold);
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 7; ++column) {
            const int cell = (row - 1) * 7 + column;
            // The row test is needed because the last heading cell works out as (0 - 1) * 7 + 6 =
            // -1, the same value as no selection.
            const bool isSelected = row > 0 && cell == selected;
            const QRect r = cellRect(row, column);
            painter.setPen(QPen(kDarkGrey, 1));
            painter.setBrush(isSelected ? kDarkGrey : kCellGrey);
            // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so this
            // keeps the border inside r.
            painter.drawRect(r.adjusted(0, 0, -1, -1));
            painter.setFont(row == 0 ? headingFont : dayFont);
            painter.setPen(row == 0 ? Qt::black : (isSelected ? kYellow : kNavy));
            const QString text = row == 0 ? m_weekdays.value(column) : m_cells[cell];
            painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text);
        }
    }
}

// The first day cell that holds the point and shows a day, -1 when none; neighbouring cells
// share their border line, which belongs to the earlier one.
int CCalendarDlg::dayCellAt(const QPoint& point) const
{
    for (int cell = 0; cell < kDayCells; ++cell)
        if (GetDayCellRect(cell).contains(point))
            return m_cells[cell].isEmpty() ? -1 : cell;
    return -1;
}

bool CCalendarDlg::chooseCellAt(const QPoint& point)
{
    const int cell = dayCellAt(point);
    if (cell < 0)
        return false;
    const QDate shown = GetShownMonth();
    // dayCellAt rejects empty cells, so the text is a day number of the shown month.
    m_chosen = QDate(shown.year(), shown.month(), m_cells[cell].toInt());
    // The cells reach one pixel beyond the grid at the left and top, so the repainted area is
    // widened to cover their borders.
    update(m_grid.adjusted(-1, -1, 1, 1));
    return true;
}

void CCalendarDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && chooseCellAt(event->position().toPoint()))
        return;
    CDialog::mousePressEvent(event);
}

void CCalendarDlg::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click outside the days falls through to the base class and does not close the
    // dialog.
    if (event->button() == Qt::LeftButton && chooseCellAt(event->position().toPoint())) {
        writeTarget();
        EndDialog(IDOK);
        return;
    }
    CDialog::mouseDoubleClickEvent(event);
}

void CCalendarDlg::writeTarget()
{
    // With no edit to fill, the dialog still ends with IDOK.
    if (!m_target)
        return;
    const QString text = m_chosen.toString(QStringLiteral("dd/MM/yyyy"));
    // Masked edits take the date through SetData, others as plain text; 5 March 2024 is passed as
    // 05/03/2024.
    if (auto* masked = qobject_cast<CMaskedEdit*>(m_target))
        masked->SetData(text);
    else
        m_target->setText(text);
}

void CCalendarDlg::OnOK()
{
    writeTarget();
    EndDialog(IDOK);
}

void PickDate(QWidget* parent, QLineEdit* edit)
{
    CCalendarDlg calendar(parent);
    calendar.SetTargetEdit(edit, true);
    // The result is not needed, as the dialog itself writes the edit before it ends.
    calendar.DoModal();
}
