/*
 * Runs the window that shows one employee's year calendar with holidays, absences, courses and
 * start and leaving dates marked. OnInitialUpdate takes the employee's id left by
 * OpenAttendanceRecord, then loads the names, the user's display settings and the marks. Navigate
 * moves the same window to another employee and keeps the map of open windows in step. m_marks
 * holds the employee id, colours and switches that these methods share, so its id and settings
 * must be in place before MarkEmployee is called. OnProperties changes the calendar and the user's
 * stored row together.
 */
#include "EARForm.h"

#include "AbsenceIds.h"
#include "AttendanceRecordWindows.h"
#include "BeginSave.h"
#include "CmdUI.h"
#include "DBException.h"
#include "Database.h"
#include "EARControls.h"
#include "EARMonthDlg.h"
#include "EARPrint.h"
#include "EARPropertiesSet.h"
#include "EARPropertiesSheet.h"
#include "EARYear.h"
#include "EmpDoc.h"
#include "EmpNameSet.h"
#include "EmpRecordWindows.h"
#include "EmpView.h"
#include "Help.h"
#include "KybApp.h"
#include "KybDoc.h"
#include "MDIChildWnd.h"
#include "MessageBox.h"
#include "OnCloseButton.h"
#include "PendingCaption.h"
#include "PropertySheet.h"
#include "Resources.h"
#include "WaitCursor.h"

#include <QPainter>

namespace {

constexpr int IDS_SAVE_FAILED = 64000;
constexpr int IDS_PROPERTIES_TITLE = 64001;

QString userInitials()
{
    const CKybApp* app = CKybApp::instance();
    return app ? app->GetUserInitials() : QString();
}

// The captions' alignment values by the index of the Text page's list.
constexpr int kCaptionAlignments[] = {CEARYear::CaptionLeft, CEARYear::CaptionRight, CEARYear::CaptionCentre};

} // namespace

CEARForm::CEARForm(QWidget* parent)
    : CFormView(WithAttendanceControls(IDD), parent), m_year(GetDlgItem<CEARYear>(IDC_YEAR)), m_marks(m_year, false)
{
    // The loops below capture the kind and the id by value, because the handlers run long after
    // the loop variables are gone.
    OnCommand(IDC_PRINT, &CEARForm::OnPrint);
    OnCommand(IDC_CLOSE, [this] { OnCloseButton(this); });
    OnCommand(IDC_PROPERTIES, &CEARForm::OnProperties);
    OnCommand(IDC_MONTH_VIEW, &CEARForm::OnMonthView);
    for (int kind : {CEARMarks::Holidays, CEARMarks::Absences, CEARMarks::Courses})
        OnCommand(CEARMarks::BoxId(kind), [this, kind] { m_marks.SwitchKind(kind); });
    for (int id : {ID_FIRST, ID_PREVIOUS, ID_NEXT, ID_LAST}) {
        OnCommand(id, [this, id] { Navigate(id); });
        OnUpdateCommandUI(id, [this, id](CCmdUI* ui) {
            ui->Enable(id == ID_FIRST || id == ID_PREVIOUS ? !m_bNoPrevious : !m_bNoNext);
        });
    }
}

CEARForm::~CEARForm()
{
    // Removes the entry by document, not by employee id, so it is found whichever employee the
    // window has moved to. m_mapped was noted in OnInitialUpdate.
    ForgetAttendanceRecordDocument(m_mapped);
}

bool CEARForm::OnCommandHelp(unsigned)
{
    ShowHelpContext(kHelpContext);
    return true;
}

void CEARForm::showName(const QString& firstname, const QString& surname)
{
    m_year->SetCaption(firstname + QLatin1Char(' ') + surname);
}

void CEARForm::OnInitialUpdate()
{
    CWaitCursor wait;
    CKybApp* app = CKybApp::instance();
    const long empid = app ? app->GetPendingNumber() : 0;
    TakePendingCaption(this);
    ResizeParentToFit(false);
    // Set before findNeighbours, SetShowBoxes and MarkEmployee, which work for the employee held
    // in m_marks.
    m_marks.m_empid = empid;
    m_mapped = GetDocument();
    if (auto* doc = dynamic_cast<CKybDoc*>(GetDocument()))
        doc->m_nEmpID = int(empid);
    findNeighbours();
    m_marks.SetShowBoxes(this);
    CFormView::OnInitialUpdate();

    m_year->setEnabled(true);
    // The names as the employee's own window now shows them, when it is the one open.
    CEmpView* empView = GetActiveEmpView();
    CEmpDoc* empDoc = empView ? dynamic_cast<CEmpDoc*>(empView->GetDocument()) : nullptr;
    if (empDoc && empDoc->m_nEmpID == empid) {
        showName(empDoc->GetFirstname(), empDoc->GetSurname());
    } else {
        CEmpNameSet names;
        if (OpenSet(QStringLiteral("[Employee] WHERE [empid] = %1").arg(empid), &names, CRecordset::forwardOnly,
                    CRecordset::readOnly) &&
            !names.IsEOF())
            showName(names.m_Firstname, names.m_Surname);
    }
    // Has to come before ApplyColours and MarkEmployee: it fills in m_marks' colours and whether
    // the start and leaving dates are marked.
    LoadSettings();
    m_marks.ApplyColours();
    m_year->SetDayFont(QStringLiteral("Small Fonts"), 6.75);
    m_year->SetTitleFont(QStringLiteral("MS Sans Serif"), 8.25);
    m_year->SetTitleBold(true);
    for (const QString& style : CEARCalendar::StyleNames())
        m_year->SetStyleFont(style, QStringLiteral("Small Fonts"), 6.75, false);
    m_marks.MarkEmployee(true);
    m_year->Refresh();
}

void CEARForm::findNeighbours()
{
    // A query that fails counts as finding nobody, so the buttons for that direction are disabled.
    const auto none = [](const QString& sql) {
        CEmpNameSet set;
        return !OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly) || set.IsEOF();
    };
    const long empid = m_marks.m_empid;
    // With ids 3, 7 and 9 and the window on 9, no row lies above, so m_bNoNext is true, while 7
    // lies below and m_bNoPrevious is false.
    m_bNoNext = none(QStringLiteral("[Employee] WHERE [empid] > %1 ORDER BY [empid]").arg(empid));
    m_bNoPrevious = none(QStringLiteral("[Employee] WHERE [empid] < %1 ORDER BY [empid] DESC").arg(empid));
}

void CEARForm::LoadSettings()
{
    CEARPropertiesSet row;
    const CEARPropertiesSet defaults;
    const bool found = OpenSet(CEARPropertiesSet::UserRowSql(row, userInitials()), &row,
                               CRecordset::forwardOnly, CRecordset::readOnly) &&
                       !row.IsEOF();
    // A user without a stored row, or whose row can't be read, gets the values a newly built
    // CEARPropertiesSet has. Nothing is written here; a row is first added when the properties are
    // accepted.
    const CEARPropertiesSet& s = found ? row : defaults;
    m_year->SetOrientation(s.m_Orientation);
    m_year->SetFirstMonth(s.m_StartMonth);
    m_year->SetFirstDayOfWeek(s.m_StartOfWeek);
    m_year->SetDividerStyle(s.m_DividerStyle);
    m_year->SetFont3D(s.m_Font3D);
    m_year->SetCaptionAlignment(s.m_CaptionAlignment);
    m_year->SetStartYearAlignment(s.m_StartYearAlignment);
    m_year->SetEndYearAlignment(s.m_EndYearAlignment);
    m_year->SetShowCentury(s.m_Century);
    m_marks.m_markLeave = s.m_DateLeft;
    m_year->SetShowSelectedDate(s.m_SelectedDate);
    m_marks.m_markStart = s.m_DateStarted;
    m_year->SetShowToday(s.m_TodaysDate);
    // The order holidays, absences, courses, start and leaving is the index order used for colours
    // throughout, also by the columns array in OnProperties and by KeyRect.
    m_marks.m_colours = {CEARMarks::FromRgbValue(s.m_ColourHolidays), CEARMarks::FromRgbValue(s.m_ColourAbsences),
                         CEARMarks::FromRgbValue(s.m_ColourCourses), CEARMarks::FromRgbValue(s.m_ColourStartLeft)};
    m_year->Refresh();
}

void CEARForm::OnProperties()
{
    CPropertySheet sheet(LoadResString(IDS_PROPERTIES_TITLE), this);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    CEARPropertiesLayout layout;
    CEARPropertiesText text;
    CEARPropertiesDates dates;
    CEARPropertiesColours colours;
    for (CPropertyPage* page : std::initializer_list<CPropertyPage*>{&layout, &text, &dates, &colours})
        sheet.AddPage(page);

    // The pages count from 0 while the calendar's values start at 2 for the orientation and 1 for
    // month and weekday. The same offsets are added back after OK: first month 4 is shown as 3 and
    // stored as 4.
    layout.m_nOrientation = m_year->GetOrientation() - 2;
    layout.m_nStartMonth = m_year->GetFirstMonth() - 1;
    layout.m_nStartOfWeek = m_year->GetFirstDayOfWeek() - 1;
    layout.m_nDividerStyle = m_year->GetDividerStyle();
    text.m_nFont3D = m_year->GetFont3D();
    text.m_nStartYearAlignment = m_year->GetStartYearAlignment();
    text.m_nEndYearAlignment = m_year->GetEndYearAlignment();
    const int caption = m_year->GetCaptionAlignment();
    // The reverse of kCaptionAlignments: left is 0, right 1, and every other value is taken as
    // centre.
    text.m_nCaptionAlignment = caption == CEARYear::CaptionLeft ? 0 : caption == CEARYear::CaptionRight ? 1 : 2;
    dates.m_bCentury = m_year->GetShowCentury();
    dates.m_bSelectedDate = m_year->GetShowSelectedDate();
    dates.m_bTodaysDate = m_year->GetShowToday();
    dates.m_bDateStarted = m_marks.m_markStart;
    dates.m_bDateLeft = m_marks.m_markLeave;
    colours.m_colours = m_marks.m_colours;
    // Up to here only the pages were filled, so cancelling leaves the calendar, the marks and the
    // stored row as they were.
    if (sheet.DoModal() != IDOK)
        return;

    CEARPropertiesSet set;
    if (!OpenSet(CEARPropertiesSet::UserRowSql(set, userInitials()), &set))
        return;
    const bool found = !set.IsEOF();
    bool ownTransaction = false;
    // The save may join a transaction already under way. ownTransaction tells whether it was begun
    // here, and only then is it committed or rolled back below.
    if (!JoinOrBeginSave(*set.m_pDatabase, &ownTransaction))
        return;
    try {
        if (found) {
            set.Edit();
        } else {
            set.AddNew();
            set.m_UserID = userInitials();
            // A new row needs all four colours now, because the loop further down writes just
            // those that differ from m_marks.
            set.m_ColourHolidays = CEARMarks::ToRgbValue(colours.m_colours[0]);
            set.m_ColourAbsences = CEARMarks::ToRgbValue(colours.m_colours[1]);
            set.m_ColourCourses = CEARMarks::ToRgbValue(colours.m_colours[2]);
            set.m_ColourStartLeft = CEARMarks::ToRgbValue(colours.m_colours[3]);
        }
        // Each of these lines stores the value in the row and gives the calendar the same one.
        m_year->SetOrientation(set.m_Orientation = layout.m_nOrientation + 2);
        m_year->SetFirstMonth(set.m_StartMonth = layout.m_nStartMonth + 1);
        m_year->SetFirstDayOfWeek(set.m_StartOfWeek = layout.m_nStartOfWeek + 1);
        m_year->SetDividerStyle(set.m_DividerStyle = layout.m_nDividerStyle);
        m_year->SetFont3D(set.m_Font3D = text.m_nFont3D);
        // The bound keeps the index inside the table: -1, as a list with no selection gives,
        // becomes 0, left.
        m_year->SetCaptionAlignment(set.m_CaptionAlignment = kCaptionAlignments[qBound(0, text.m_nCaptionAlignment, 2)]);
        m_year->SetStartYearAlignment(set.m_StartYearAlignment = text.m_nStartYearAlignment);
        m_year->SetEndYearAlignment(set.m_EndYearAlignment = text.m_nEndYearAlignment);
        m_year->SetShowCentury(set.m_Century = dates.m_bCentury != 0);
        m_marks.m_markLeave = set.m_DateLeft = dates.m_bDateLeft != 0;
        m_year->SetShowSelectedDate(set.m_SelectedDate = dates.m_bSelectedDate != 0);
        m_marks.m_markStart = set.m_DateStarted = dates.m_bDateStarted != 0;
        m_year->SetShowToday(set.m_TodaysDate = dates.m_bTodaysDate != 0);
        // Comes after the start and leaving switches have taken their new values.
        m_marks.Redraw();

        long* columns[] = {&set.m_ColourHolidays, &set.m_ColourAbsences, &set.m_ColourCourses, &set.m_ColourStartLeft};
        for (int i = 0; i < 4; ++i) {
            const QColor chosen = colours.m_colours[size_t(i)];
            if (chosen == m_marks.m_colours[size_t(i)])
                continue;
            m_marks.m_colours[size_t(i)] = chosen;
            *columns[i] = CEARMarks::ToRgbValue(chosen);
            // A colour goes to the calendar at once only if its kind is being shown; otherwise it
            // is just kept in m_marks. Start and leaving dates share one colour, so either switch
            // is enough.
            const bool shown = i == CEARMarks::StartLeftColour ? m_marks.m_markStart || m_marks.m_markLeave
                                                               : m_marks.m_show[size_t(i)];
            if (shown)
                m_year->SetStyleColour(CEARMarks::StyleOf(i), chosen);
        }
        set.Update();
        // A refused commit is turned into the same exception as a failed update, so that both end
        // in the rollback and message below.
        if (ownTransaction && !set.m_pDatabase->CommitTrans())
            throw CDBException(QString());
    } catch (const CDBException&) {
        if (ownTransaction)
            set.m_pDatabase->Rollback();
        AfxMessageBox(LoadResString(IDS_SAVE_FAILED), MB_OK | MB_ICONEXCLAMATION);
    }
    // Covers the four colour squares that paintEvent draws on the form: KeyRect gives 562 to 576
    // across and 357 to 434 down. It must grow if the squares move. The calendar is a widget of
    // its own and is refreshed separately.
    update(QRect(QPoint(560, 350), QPoint(580, 440)));
    m_year->Refresh();
}

void CEARForm::OnMonthView()
{
    CEARMonthDlg dialog;
    const auto& c = m_marks.m_colours;
    // The dialog has its own marks, so colours, switches and employee are handed over before it is
    // shown.
    dialog.SetColours(c[0], c[1], c[2], c[3]);
    const auto& show = m_marks.m_show;
    dialog.SetShowFlags(show[0], show[1], show[2], m_marks.m_markStart, m_marks.m_markLeave);
    dialog.SetEmpID(m_marks.m_empid);
    dialog.DoModal();
}

void CEARForm::OnPrint()
{
    const CMDIChildWnd* frame = GetParentFrame();
    PrintCalendarWindow(m_year, frame ? frame->windowTitle() : CKybApp::GetCommandCaption(ID_ATTENDANCE_RECORD),
                        m_marks.m_colours);
}

void CEARForm::Navigate(int command)
{
    const bool forward = command == ID_NEXT || command == ID_LAST;
    // The same flags that disable the buttons, checked again so that the command does nothing at
    // either end however it arrives.
    if (forward ? m_bNoNext : m_bNoPrevious)
        return;
    CWaitCursor wait;
    // The marks come off while m_marks still holds the old employee's id. Every way out that stays
    // on this employee has to put them back with MarkEmployee(true).
    m_marks.MarkEmployee(false);
    const long current = m_marks.m_empid;
    QString sql;
    switch (command) {
    case ID_NEXT:
        sql = QStringLiteral("[Employee] WHERE [empid] > %1 ORDER BY [empid]").arg(current);
        break;
    case ID_PREVIOUS:
        sql = QStringLiteral("[Employee] WHERE [empid] < %1 ORDER BY [empid] DESC").arg(current);
        break;
    case ID_FIRST:
        sql = QStringLiteral("[Employee] ORDER BY [empid]");
        break;
    default:
        // The last of the ids, read as the first of them backwards.
        sql = QStringLiteral("[Employee] ORDER BY [empid] DESC");
        break;
    }
    CEmpNameSet set;
    if (!OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly) || set.IsEOF()) {
        m_marks.MarkEmployee(true);
        m_year->Refresh();
        return;
    }
    // Copied out now, because MoveNext further down replaces the set's fields with the next row's.
    const long target = set.m_empid;
    const QString firstname = set.m_Firstname;
    const QString surname = set.m_Surname;
    // The employee has a window already: that one comes forward and this one closes. Until
    // it has closed (its close may be refused) this window stays on its own employee.
    if (CDocument* other = FindAttendanceRecord(target); other && other != GetDocument()) {
        m_marks.MarkEmployee(true);
        m_year->Refresh();
        ActivateDocumentView(other);
        if (CMDIChildWnd* frame = GetParentFrame())
            frame->PostClose();
        return;
    }
    if (command == ID_FIRST || command == ID_LAST) {
        // At the last employee there is no next, at the first no previous; the other direction is
        // open, since the window has just come from there.
        m_bNoNext = command == ID_LAST;
        m_bNoPrevious = command == ID_FIRST;
    } else {
        // The rows run away from the old employee, so a second row is the neighbour beyond the
        // target. With ids 3, 7 and 9, Next from 3 reads 7 and then finds 9; Next from 7 reads 9
        // and then the end, which sets m_bNoNext.
        set.MoveNext();
        const bool only = set.IsEOF();
        (forward ? m_bNoNext : m_bNoPrevious) = only;
        (forward ? m_bNoPrevious : m_bNoNext) = false;
    }
    m_marks.m_empid = target;
    showName(firstname, surname);
    if (auto* doc = dynamic_cast<CKybDoc*>(GetDocument()))
        doc->m_nEmpID = int(target);
    // From now on OpenAttendanceRecord finds this window under the new id, and asking for the old
    // employee opens a new window.
    RekeyAttendanceRecord(current, target);
    m_marks.SetShowBoxes(this);
    m_marks.MarkEmployee(true);
    m_year->Refresh();
}

QRect CEARForm::KeyRect(int colour)
{
    // Squares of 15 pixels, both corners included, one every 21 pixels: colour 2 runs from 399 to
    // 413 down.
    return QRect(QPoint(562, 357 + 21 * colour), QPoint(576, 371 + 21 * colour));
}

void CEARForm::paintEvent(QPaintEvent* event)
{
    // The base paints first so that the colour squares lie on top of the form.
    CFormView::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    for (int i = 0; i < 4; ++i) {
        painter.setBrush(m_marks.m_colours[size_t(i)]);
        painter.drawRect(KeyRect(i));
    }
}
