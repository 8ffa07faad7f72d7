/*
 * Runs the month view as a dialog: its own CEARMarks decides what is marked and a CEARMonth
 * control shows it. Colours and show flags are handed in first, and OnInitDialog applies them once
 * the control exists. After that the kind boxes go straight to SwitchKind, and the radio buttons
 * change the number of months.
 */
#include "EARMonthDlg.h"

#include "EARControls.h"
#include "EARMonth.h"
#include "EARPrint.h"

#include <QPainter>

// The marks start with a null calendar, so nothing may be drawn through them before OnInitDialog
// sets it.
CEARMonthDlg::CEARMonthDlg(QWidget* parent)
    : CDialog(WithAttendanceControls(IDD), parent), m_marks(nullptr, true)
{
    OnCommand(IDC_PRINT, &CEARMonthDlg::OnPrint);
    OnCommand(IDC_ONE, [this] { m_month->SetMonthsShown(1); });
    OnCommand(IDC_TWO, [this] { m_month->SetMonthsShown(2); });
    for (int kind : {CEARMarks::Holidays, CEARMarks::Absences, CEARMarks::Courses})
        OnCommand(CEARMarks::BoxId(kind), [this, kind] { m_marks.SwitchKind(kind); });
}

void CEARMonthDlg::SetColours(const QColor& holidays, const QColor& absences, const QColor& courses,
                              const QColor& startLeft)
{
    m_marks.m_colours = {holidays, absences, courses, startLeft};
}

// Call before the dialog runs: OnInitDialog reads these flags, and a later change here does not
// redraw anything.
void CEARMonthDlg::SetShowFlags(bool holidays, bool absences, bool courses, bool startDate, bool leavingDate)
{
    m_marks.m_show = {holidays, absences, courses};
    m_marks.m_markStart = startDate;
    m_marks.m_markLeave = leavingDate;
}

bool CEARMonthDlg::OnInitDialog()
{
    const bool focus = CDialog::OnInitDialog();
    m_month = GetDlgItem<CEARMonth>(IDC_MONTH);
    m_marks.SetCalendar(m_month);
    m_marks.ApplyColours();
    m_month->SetTitleFont(QStringLiteral("MS Sans Serif"), 8.25);
    m_month->SetTitleBold(true);
    for (const QString& style : CEARCalendar::StyleNames())
        m_month->SetStyleFont(style, QStringLiteral("MS Sans Serif"), 6.75, true);
    // Settles the show flags by the employee and the rights, so it comes before MarkEmployee,
    // which draws by those flags.
    m_marks.SetShowBoxes(this, true);
    m_marks.MarkEmployee(true);
    m_month->Refresh();
    CheckRadioButton(IDC_ONE, IDC_TWO, IDC_ONE);
    return focus;
}

void CEARMonthDlg::OnPrint()
{
    PrintCalendarWindow(m_month, windowTitle(), m_marks.m_colours);
}

QRect CEARMonthDlg::KeyRect(int colour)
{
    // Both corners belong to the square, making it 15 by 15; colour 1 runs from (527, 361) to
    // (541, 375).
    return QRect(QPoint(527, 340 + 21 * colour), QPoint(541, 354 + 21 * colour));
}

void CEARMonthDlg::paintEvent(QPaintEvent* event)
{
    CDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    for (int i = 0; i < 4; ++i) {
        painter.setBrush(m_marks.m_colours[size_t(i)]);
        painter.drawRect(KeyRect(i));
    }
}
