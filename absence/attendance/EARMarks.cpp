/*
 * Turns one employee's stored holidays, absences, courses, start and leaving dates into styles and
 * texts on a calendar. Redraw does a full drawing: it clears the calendar, reads the employee
 * again and calls MarkKind, which walks the spans fetched by readSpans and hands each day to
 * markDay. A day shows the mark drawn last, so the order of the calls matters. The flags in m_show
 * and the order in m_order steer the drawing, while m_hidden and RightsHide can stop it. The
 * calendar pointer must be set before anything is marked or cleared.
 */
#include "EARMarks.h"

#include "AbsenceSet.h"
#include "DateFunctions.h"
#include "EARCalendar.h"
#include "EmpSet.h"
#include "HolSet.h"
#include "KybApp.h"
#include "ProfileSet.h"
#include "Resources.h"
#include "RfxHelpers.h"
#include "TemplateWnd.h"
#include "UserAccess.h"

#include <QCheckBox>
#include <algorithm>

namespace {

constexpr int IDS_START_MARK = 64008;
constexpr int IDS_LEFT_MARK = 64009;

// The days of an employee's course places, whatever the place's status. A plain read of
// the two training tables, so the absences need nothing of the training subsystem.
class CCourseDaysSet : public CBaseSet
{
public:
    // Must equal the number of RFX calls in DoFieldExchange; another column means changing this
    // count, the calls and the SELECT list together.
    CCourseDaysSet() { m_nFields = 3; }

    QString m_StartDate;
    QString m_EndDate;
    QString m_CourseCode;

    // The tables are joined in the WHERE clause, so a place without a matching course gives no
    // row. The columns stand in the order in which DoFieldExchange takes them.
    static QString Sql(long empid)
    {
        return QStringLiteral("SELECT [DiariedCourse].[StartDate], [DiariedCourse].[EndDate], [DiariedCourse].[CourseCode] "
                              "FROM [DelegatePlace], [DiariedCourse] "
                              "WHERE [DelegatePlace].[DiariedCourseID] = [DiariedCourse].[DiariedCourseID] "
                              "AND [DelegatePlace].[EmployeeID] = %1")
            .arg(empid);
    }
    QString GetDefaultSQL() override { return QStringLiteral("[DelegatePlace]"); }
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_DateText(pFX, "[StartDate]", m_StartDate);
        RFX_DateText(pFX, "[EndDate]", m_EndDate);
        RFX_Text(pFX, "[CourseCode]", m_CourseCode);
    }
};

const CProfileSet* profile()
{
    const CKybApp* app = CKybApp::instance();
    return app ? app->GetUserProfile() : nullptr;
}

// A row's last day; a row without one, or with one before its first (written by other means
// than the record dialogs), shows its first day only rather than nothing.
QDate lastDay(const QDate& first, const QString& stored)
{
    // With a first day of 10 May, a stored 12 May gives 12 May, while 8 May or an unreadable value
    // gives 10 May.
    const QDate last = StoredDateToQDate(stored);
    return last.isValid() && last >= first ? last : first;
}

} // namespace

CEARMarks::CEARMarks(CEARCalendar* calendar, bool withTexts) : m_calendar(calendar), m_withTexts(withTexts)
{
    for (int i = 0; i < 4; ++i)
        m_colours[size_t(i)] = DefaultColour(i);
}

QColor CEARMarks::DefaultColour(int colour)
{
    static const QColor colours[] = {QColor(255, 255, 0), QColor(255, 0, 0), QColor(0, 255, 255), QColor(0, 255, 0)};
    return colours[colour];
}

int CEARMarks::BoxId(int kind)
{
    static const int ids[] = {IDC_HOLIDAYS, IDC_ABSENCES, IDC_COURSES};
    return ids[kind];
}

const QString& CEARMarks::StyleOf(int colour)
{
    // The colour is used directly as an index, so StyleNames has to keep its names in the order of
    // the Colour values.
    return CEARCalendar::StyleNames().at(colour);
}

// 65535 is 0x00FFFF: red 255, green 255, blue 0, the default yellow of the holidays. Bits above
// the third byte are dropped.
QColor CEARMarks::FromRgbValue(long value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

long CEARMarks::ToRgbValue(const QColor& colour)
{
    return long(colour.red()) | (long(colour.green()) << 8) | (long(colour.blue()) << 16);
}

// A right hides its kind when it holds 1. The employee plays no part here, so callers test
// m_hidden as well.
bool CEARMarks::RightsHide(int kind)
{
    const CProfileSet* rights = profile();
    if (!rights)
        return false;
    switch (kind) {
    case Holidays:
        return rights->m_Holiday == 1;
    case Absences:
        return rights->m_Absence == 1;
    default:
        // Either training right hides the employee's courses.
        return rights->m_Training == 1 || rights->m_TrainingTABS == 1;
    }
}

bool CEARMarks::LoadEmployee()
{
    // The id is noted before the read, so after a failure the checks of m_loaded elsewhere do not
    // query again for the same employee. Hidden and without dates is the state a failed read
    // leaves behind, so nothing gets marked.
    m_loaded = m_empid;
    m_hidden = true;
    m_start = m_leave = QDate();
    CEmpSet employee;
    if (!OpenSet(QStringLiteral("[Employee] WHERE [Employee].[empid] = %1").arg(m_empid), &employee,
                 CRecordset::forwardOnly, CRecordset::readOnly) ||
        employee.IsEOF())
        return false;
    m_hidden = !IsEmployeeVisibleToUser(employee);
    m_start = StoredDateToQDate(employee.m_dateemploy);
    // The stored leaving date counts only while m_left is set; otherwise m_leave stays null and
    // MarkLeave does nothing.
    if (employee.m_left)
        m_leave = StoredDateToQDate(employee.m_dateleft);
    return true;
}

void CEARMarks::SetShowBoxes(CTemplateWnd* window, bool keepFlags)
{
    if (m_loaded != m_empid)
        LoadEmployee();
    for (int kind : {Holidays, Absences, Courses}) {
        const bool enabled = !m_hidden && !RightsHide(kind);
        window->EnableDlgItem(BoxId(kind), enabled);
        // With keepFlags a kind that was switched off stays off. A disabled kind loses its flag
        // either way, so Redraw passes over it afterwards.
        const bool ticked = enabled && (!keepFlags || m_show[size_t(kind)]);
        window->CheckDlgButton(BoxId(kind), ticked ? 1 : 0);
        m_show[size_t(kind)] = ticked;
    }
}

// Hands the rows to visit one by one as the set moves forward. False means the set did not open
// and visit was not called. A span's first day can be invalid, which visit has to test.
template <class Visit> bool CEARMarks::readSpans(int kind, Visit visit) const
{
    const QString where = QStringLiteral(" WHERE %1.[empid] = %2");
    if (kind == Holidays) {
        CHolSet set;
        if (!OpenSet(QStringLiteral("[e-hols]") + where.arg(QStringLiteral("[e-hols]")).arg(m_empid), &set,
                     CRecordset::forwardOnly, CRecordset::readOnly))
            return false;
        for (; !set.IsEOF(); set.MoveNext()) {
            const QDate first = StoredDateToQDate(set.m_StartDate);
            visit(Span{first, lastDay(first, set.m_EndDate), QString()});
        }
    } else if (kind == Absences) {
        CAbsenceSet set;
        if (!OpenSet(QStringLiteral("[e-absence]") + where.arg(QStringLiteral("[e-absence]")).arg(m_empid), &set,
                     CRecordset::forwardOnly, CRecordset::readOnly))
            return false;
        for (; !set.IsEOF(); set.MoveNext()) {
            const QDate first = StoredDateToQDate(set.m_datefrom);
            visit(Span{first, lastDay(first, set.m_dateto), set.m_absreason});
        }
    } else {
        CCourseDaysSet set;
        if (!OpenSet(CCourseDaysSet::Sql(m_empid), &set, CRecordset::forwardOnly, CRecordset::readOnly))
            return false;
        for (; !set.IsEOF(); set.MoveNext()) {
            const QDate first = StoredDateToQDate(set.m_StartDate);
            visit(Span{first, lastDay(first, set.m_EndDate), set.m_CourseCode});
        }
    }
    return true;
}

void CEARMarks::markDay(const QDate& date, int colour, bool flag, const QString& text)
{
    // Unmarking does not ask which kind had styled the day, so a shared day loses its mark
    // altogether. Redraw avoids this by clearing everything and then only marking.
    m_calendar->SetDayStyle(date, flag ? StyleOf(colour) : QString());
    if (!m_withTexts)
        return;
    if (flag)
        m_calendar->SetDayText(date, text);
    else if (colour != HolidayColour) // an unmarked holiday keeps the day's text
        m_calendar->SetDayText(date, QString());
}

void CEARMarks::MarkKind(int kind, bool flag)
{
    if (m_loaded != m_empid)
        LoadEmployee();
    if (m_hidden || RightsHide(kind))
        return;
    readSpans(kind, [&](const Span& span) {
        // A null QDate stays null under addDays and sorts before every valid date, so without this
        // test the loop below would never end.
        if (!span.first.isValid())
            return;
        // Both ends count: 3 to 5 May marks three days. The kind is passed as the colour, so Kind
        // and the first three Colour values must stay equal.
        for (QDate day = span.first; day <= span.last; day = day.addDays(1))
            markDay(day, kind, flag, span.text);
    });
}

void CEARMarks::MarkStart(bool flag)
{
    if (m_loaded != m_empid)
        LoadEmployee();
    if (m_hidden)
        return;
    markDay(m_start, StartLeftColour, flag && m_markStart, LoadResString(IDS_START_MARK));
}

void CEARMarks::MarkLeave(bool flag)
{
    if (m_loaded != m_empid)
        LoadEmployee();
    if (m_hidden || !m_leave.isValid())
        return;
    markDay(m_leave, StartLeftColour, flag && m_markLeave, LoadResString(IDS_LEFT_MARK));
}

void CEARMarks::MarkEmployee(bool flag)
{
    // The calendar shows one employee's marks and nothing else: they all go, whatever
    // rows (or employee) are still there to read.
    if (!flag) {
        m_calendar->ClearDays();
        return;
    }
    Redraw();
}

void CEARMarks::Redraw()
{
    // Drawn again whole from what is stored now: rows and dates another user changed since
    // show as they are, and what is switched off is not drawn. The kind switched on last is
    // drawn last, so it is the one seen on a day that several kinds share; the dates over all.
    m_calendar->ClearDays();
    LoadEmployee();
    if (m_hidden)
        return;
    // Walks the order backwards: {2, 0, 1} draws absences, then holidays, then courses on top.
    for (auto kind = m_order.rbegin(); kind != m_order.rend(); ++kind)
        if (m_show[size_t(*kind)])
            MarkKind(*kind, true);
    // Leaving goes before start, so an employee who left on his first day shows the start mark.
    if (m_markLeave)
        MarkLeave(true);
    if (m_markStart)
        MarkStart(true);
}

void CEARMarks::SwitchKind(int kind)
{
    bool& shown = m_show[size_t(kind)];
    shown = !shown;
    // Each kind stands in m_order exactly once, so the search succeeds and at + 1 is valid; both
    // rotations keep it so. From {0, 1, 2}, switching 1 off gives {0, 2, 1}, and on again gives
    // {1, 0, 2}.
    auto at = std::find(m_order.begin(), m_order.end(), kind);
    if (!shown) {
        m_calendar->ResetStyle(StyleOf(kind));
        std::rotate(at, at + 1, m_order.end());
    } else {
        m_calendar->SetStyleColour(StyleOf(kind), m_colours[size_t(kind)]);
        std::rotate(m_order.begin(), at, at + 1);
    }
    // Has to follow the changes above, because it reads both m_show and m_order.
    Redraw();
    m_calendar->Refresh();
}

void CEARMarks::ApplyColours()
{
    for (int colour = 0; colour < 4; ++colour)
        m_calendar->SetStyleColour(StyleOf(colour), m_colours[size_t(colour)]);
}
