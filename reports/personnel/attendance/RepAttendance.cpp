/*
 * Writes a dated list of holidays, course bookings and absences for each selected employee,
 * followed by a summary with totals. EmployeesSql turns the choices on the form into one
 * condition, and Statements puts it into five queries that cover all the employees together.
 * WriteReport loads the employees into a list, opens the other four queries once and moves through
 * them alongside that list, so employees must be handled in ascending id order and no stream can
 * be read twice. For each employee the three item lists are merged by start date; the summary then
 * reuses the bookings and reads the absence sums from the fifth query.
 */
#include "RepAttendance.h"

#include "AbsenceSummarySet.h"
#include "BaseSet.h"
#include "DateFunctions.h"
#include "KybApp.h"
#include "ReportConditions.h"
#include "RfxHelpers.h"

#include <QList>

namespace {

// The employees of the report, in id order.
class CAttendanceEmployeeSet : public CBaseSet
{
public:
    CAttendanceEmployeeSet() { m_nFields = 3; }
    long m_empid = 0;
    QString m_Surname;
    QString m_Firstname;
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Long(pFX, "[empid]", m_empid);
        RFX_Text(pFX, "[Surname]", m_Surname);
        RFX_Text(pFX, "[Firstname]", m_Firstname);
    }
};

// One item of an employee's list, whatever its kind: its employee, start date (stored
// text, which orders the merge), and its row's cells.
struct AttendanceItem
{
    long empid = 0;
    QString start;
    QString end;
    double days = 0;
    QString description;
};

// The holidays, bookings and absences of the report's employees, each stream in employee
// and start date order, read as items.
class CAttendanceItemSet : public CBaseSet
{
public:
    enum class Kind
    {
        Holiday,
        Booking,
        Absence
    };
    explicit CAttendanceItemSet(Kind kind) : m_kind(kind) { m_nFields = kind == Kind::Absence ? 7 : 6; }

    long m_empid = 0;
    QString m_start;
    QString m_end;
    double m_days = 0;
    // Only bookings fill this one, as their length is read in single precision; Item() widens it
    // to double so that the three kinds share one item type.
    float m_duration = 0;
    QString m_text;  // the narrative, the course code or the reason
    QString m_text2; // the course's description or the absence's comments
    bool m_open = false;

    // The names are general ones shared by the three kinds, so it is the order that ties them to
    // the data: the matching SELECT in Statements() must list its columns in this sequence.
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        RFX_Long(pFX, "[empid]", m_empid);
        RFX_DateText(pFX, "[start]", m_start);
        RFX_DateText(pFX, "[end]", m_end);
        if (m_kind == Kind::Booking)
            RFX_Single(pFX, "[days]", m_duration);
        else
            RFX_Double(pFX, "[days]", m_days);
        // Narratives and comments can be long; in MFC RFX_Text stops at 255 characters unless a
        // larger limit is passed.
        RFX_Text(pFX, "[text]", m_text, 65535);
        if (m_kind != Kind::Holiday)
            RFX_Text(pFX, "[text2]", m_text2, 65535);
        if (m_kind == Kind::Absence)
            RFX_Bool(pFX, "[open]", m_open);
    }

    AttendanceItem Item() const
    {
        switch (m_kind) {
        case Kind::Holiday:
            return {m_empid, m_start, m_end, m_days, CRepAttendance::FirstLine(m_text)};
        case Kind::Booking:
            return {m_empid, m_start, m_end, double(m_duration), m_text + QStringLiteral(" - ") + m_text2};
        case Kind::Absence:
            break;
        }
        // The dash is added only when there are comments: reason "Flu" with comments "Rang in" and
        // a second line gives "Flu - Rang in", while empty comments give just "Flu".
        const QString comments =
            m_text2.isEmpty() ? QString() : QStringLiteral(" - ") + CRepAttendance::FirstLine(m_text2);
        // An open-ended absence shows no end date, whatever date is stored with it.
        return {m_empid, m_start, m_open ? QString() : m_end, m_days, m_text + comments};
    }

    // The items of one employee, taken from the stream (which holds no earlier employee).
    QList<AttendanceItem> TakeFor(long empid)
    {
        QList<AttendanceItem> items;
        // Rows with a lower id are passed over, rows with this id are kept, and the first higher
        // id stays current for a later call. With ids 3, 3, 5, 8 and empid 5, both 3s are dropped,
        // 5 is returned and 8 waits. Calls must therefore come in ascending id order. A stream
        // that is not open gives an empty list.
        while (IsOpen() && !IsEOF() && m_empid <= empid) {
            if (m_empid == empid)
                items.append(Item());
            MoveNext();
        }
        return items;
    }

private:
    Kind m_kind;
};

// Days absent per reason of each employee.
class CAttendanceAbsenceSummarySet : public CAbsenceSummarySet
{
public:
    CAttendanceAbsenceSummarySet() : CAbsenceSummarySet(true, 0) { m_nFields += 1; }
    long m_empid = 0;
    void DoFieldExchange(CFieldExchange* pFX) override
    {
        // The base class reads its columns first and the employee id follows, as in the last
        // SELECT of Statements(), which puts [empid] after the sum and the reason.
        CAbsenceSummarySet::DoFieldExchange(pFX);
        RFX_Long(pFX, "[empid]", m_empid);
    }
};

QString attendanceDays(double days)
{
    return QStringLiteral("~") + QString::asprintf("%0.2f", days);
}

} // namespace

CRepAttendance::CRepAttendance(QWidget* parent)
    : CReportView(IDD, Family::Personnel, Orientation::Standard, parent)
{
    // Every check counts the coming line's height (each its own reserve).
    m_bTestLineHeight = true;
    // Both radio buttons need the handler, because choosing either one changes whether the
    // department, location and leavers controls apply.
    OnCommand(IDC_CURRENT_EMPLOYEE, [this] { EnableChoices(); });
    OnCommand(IDC_BY, [this] { EnableChoices(); });
}

QString CRepAttendance::FirstLine(const QString& text)
{
    // In "Flu\r\nRest" the feed is at 4 and the character before it is a carriage return, so the
    // first 3 characters, "Flu", are returned. A text that begins with a line feed gives an empty
    // string. The limit of 100 characters does not apply once a line feed is found.
    const qsizetype feed = text.indexOf(QLatin1Char('\n'));
    if (feed < 0)
        return text.left(100);
    // Only the carriage return of a CR LF goes; a bare line feed keeps the line whole.
    return text.left(feed > 0 && text[feed - 1] == QLatin1Char('\r') ? feed - 1 : feed);
}

void CRepAttendance::InitCriteria()
{
    CKybApp* app = CKybApp::instance();
    // Zero stands for no employee passed in, which is also the result when there is no application
    // object.
    m_nPendingEmployee = app ? app->GetPendingNumber() : 0;
    if (m_nPendingEmployee != 0) {
        QString label;
        CAttendanceEmployeeSet employee;
        // If the query fails or finds no row the label stays empty, but the single-employee option
        // is still selected for that number.
        if (OpenSet(
                QStringLiteral("SELECT [empid], [Surname], [Firstname] FROM [Employee] WHERE [empid] = %1")
                    .arg(m_nPendingEmployee),
                &employee, CRecordset::forwardOnly, CRecordset::readOnly) &&
            !employee.IsEOF())
            label = QStringLiteral("%1 - %2, %3")
                        .arg(m_nPendingEmployee)
                        .arg(employee.m_Surname, employee.m_Firstname);
        SetDlgItemText(IDC_EMPLOYEE_LABEL, label);
        CheckRadioButton(IDC_CURRENT_EMPLOYEE, IDC_BY, IDC_CURRENT_EMPLOYEE);
    } else {
        SetDlgItemText(IDC_EMPLOYEE_LABEL, QStringLiteral("None"));
        CheckRadioButton(IDC_CURRENT_EMPLOYEE, IDC_BY, IDC_BY);
    }
    EnableDlgItem(IDC_CURRENT_EMPLOYEE, m_nPendingEmployee != 0);
    EnableDlgItem(IDC_EMPLOYEE_LABEL, m_nPendingEmployee != 0);
    // Comes after the radio buttons are set, because EnableChoices reads their state.
    EnableChoices();
}

void CRepAttendance::EnableChoices()
{
    const bool by = IsChecked(IDC_BY);
    // The controls are only disabled and keep their values, so a leavers box ticked earlier can
    // still be ticked while one employee is selected.
    for (int id : {int(IDC_DEPARTMENT), int(IDC_LOCATION), int(IDC_INCLUDE_LEAVERS)})
        EnableDlgItem(id, by);
}

QString CRepAttendance::EmployeesSql() const
{
    if (!IsChecked(IDC_BY))
        return QStringLiteral(" AND [Employee].[empid] = %1").arg(m_nPendingEmployee);
    // The user sees the absences and comments of the employees of his access only.
    return ReportCodeCondition(QStringLiteral("[Employee].[DeptCode]"), Department()) +
           ReportCodeCondition(QStringLiteral("[Employee].[LocCode]"), Location()) +
           ReportLeaverCondition(IsChecked(IDC_INCLUDE_LEAVERS)) + ReportAccessCondition();
}

// WriteReport picks these statements by index: 0 employees, 1 holidays, 2 bookings, 3 absences, 4
// days absent per reason. A new statement belongs at the end, or the indexes there must move with
// it.
QStringList CRepAttendance::Statements() const
{
    // Built once and put into all five statements, so that the employee list and the streams are
    // limited by the same condition.
    const QString selected = EmployeesSql();
    auto stream = [&](const QString& select, const QString& from, const QString& dateColumn,
                      const QString& order) {
        // The condition that is always true lets the following parts be joined on, or be empty,
        // without asking which comes first, since the conditions begin with AND.
        return select + from + QStringLiteral(" WHERE 1 = 1") +
               ReportDateCondition(dateColumn, m_strStartDate, m_strEndDate) + selected + order;
    };
    // The employee statement has no date condition, so an employee with nothing in the period
    // still gets a page, with totals of 0.00.
    return {
        QStringLiteral("SELECT [empid], [Surname], [Firstname] FROM [Employee] WHERE 1 = 1") + selected +
            QStringLiteral(" ORDER BY [Employee].[empid]"),
        stream(
            QStringLiteral(
                "SELECT [e-hols].[empid], [e-hols].[StartDate], [e-hols].[EndDate], [e-hols].[Taken], "
                "[e-hols].[Nar]"),
            QStringLiteral(" FROM [e-hols] LEFT JOIN [Employee] ON [e-hols].[empid] = [Employee].[empid]"),
            QStringLiteral("[e-hols].[StartDate]"),
            QStringLiteral(
                " ORDER BY [e-hols].[empid], [e-hols].[StartDate], [e-hols].[Profile], [e-hols].[YearNo]")),
        stream(QStringLiteral(
                   "SELECT [DelegatePlace].[EmployeeID], [DiariedCourse].[StartDate], "
                   "[DiariedCourse].[EndDate], [DiariedCourse].[Duration], [DiariedCourse].[CourseCode], "
                   "[DiariedCourse].[Description]"),
               QStringLiteral(
                   " FROM ([DelegatePlace] INNER JOIN [DiariedCourse] ON [DiariedCourse].[DiariedCourseID] = "
                   "[DelegatePlace].[DiariedCourseID]) LEFT JOIN [Employee] ON "
                   "[DelegatePlace].[EmployeeID] = [Employee].[empid]"),
               QStringLiteral("[DiariedCourse].[StartDate]"),
               QStringLiteral(" ORDER BY [DelegatePlace].[EmployeeID], [DiariedCourse].[StartDate], "
                              "[DiariedCourse].[DiariedCourseID]")),
        stream(QStringLiteral("SELECT [e-absence].[empid], [e-absence].[datefrom], [e-absence].[dateto], "
                              "[e-absence].[noofdays], [e-absence].[absreason], [e-absence].[comments], "
                              "[e-absence].[OpenEnded]"),
               QStringLiteral(
                   " FROM [e-absence] LEFT JOIN [Employee] ON [e-absence].[empid] = [Employee].[empid]"),
               QStringLiteral("[e-absence].[datefrom]"),
               QStringLiteral(" ORDER BY [e-absence].[empid], [e-absence].[datefrom]")),
        stream(QStringLiteral("SELECT SUM([e-absence].[NoOfDays]) AS [Days], [e-absence].[AbsReason], "
                              "[e-absence].[empid]"),
               QStringLiteral(
                   " FROM [e-absence] LEFT JOIN [Employee] ON [e-absence].[empid] = [Employee].[empid]"),
               QStringLiteral("[e-absence].[DateFrom]"),
               QStringLiteral(" GROUP BY [e-absence].[empid], [e-absence].[AbsReason]")),
    };
}

void CRepAttendance::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (BeginWriting(pDC, pInfo))
        WriteReport(pInfo);
    CBaseView::OnPrint(pDC, pInfo);
}

void CRepAttendance::WriteReport(CPrintInfo* pInfo)
{
    CReportFile& file = GetReportFile();
    const bool by = IsChecked(IDC_BY);
    // The box counts only with the department and location choice; on its own it may still be
    // ticked from before, although it is disabled.
    const bool leavers = by && IsChecked(IDC_INCLUDE_LEAVERS);
    QString criteria;
    if (by)
        criteria = QStringLiteral("\n") + DepartmentCriterion(Department()) + LocationCriterion(Location());
    else
        criteria = QStringLiteral("\n");
    criteria += DateCriterion(QStringLiteral("Start Date: "), m_strStartDate) +
                DateCriterion(QStringLiteral("End Date: "), m_strEndDate);
    if (leavers)
        criteria += QStringLiteral("#E#Including Leavers\n");
    const QString heading =
        QStringLiteral("#C#Reason                  ,Description                                       "
                       "                    ,Days            ,Start Date          ,End Date       "
                       "     ,\n");

    const QStringList statements = Statements();
    // Read to the end before the other streams are opened. This list then drives the report, and
    // the streams are matched to it by id.
    QList<std::pair<long, QString>> employees; // id and its names
    CAttendanceEmployeeSet people;
    if (OpenSet(statements[0], &people, CRecordset::forwardOnly, CRecordset::readOnly))
        for (; !people.IsEOF(); people.MoveNext())
            employees.append({people.m_empid, people.m_Surname + QStringLiteral(", ") + people.m_Firstname});
    // The window's employee prints even without an employee row, with empty names.
    if (!by && employees.isEmpty())
        employees.append({m_nPendingEmployee, QStringLiteral(", ")});
    // BeginWriting has already started the output, so EndWriting must run on this early way out
    // too.
    if (employees.isEmpty()) {
        EndWriting(pInfo);
        return;
    }

    // The streams of every employee at once, in employee and date order.
    CAttendanceItemSet holidays(CAttendanceItemSet::Kind::Holiday);
    CAttendanceItemSet bookings(CAttendanceItemSet::Kind::Booking);
    CAttendanceItemSet absences(CAttendanceItemSet::Kind::Absence);
    CAttendanceAbsenceSummarySet reasons;
    OpenSet(statements[1], &holidays, CRecordset::forwardOnly, CRecordset::readOnly);
    OpenSet(statements[2], &bookings, CRecordset::forwardOnly, CRecordset::readOnly);
    OpenSet(statements[3], &absences, CRecordset::forwardOnly, CRecordset::readOnly);
    OpenSet(statements[4], &reasons, CRecordset::forwardOnly, CRecordset::readOnly);

    const QString titles = ReportTitle();
    for (const auto& [empid, names] : employees) {
        const QString employeeTitle = QStringLiteral("#T#Employee: %1 - ").arg(empid) +
                                      CReportFile::SafeCell(names) + QStringLiteral("\n\n\n");
        // The top of a continuation page for this employee. It is set again for each employee, so
        // that a page break in the middle of a list repeats the right name and column headings.
        const QString block = titles + employeeTitle + heading;
        // Every employee after the first starts a page without the criteria.
        if (file.GetPosition() != 0) {
            // The restart text must be set before NewPage; otherwise the new page would begin with
            // the previous employee's heading.
            file.SetRestart(block, LinesHeight(block));
            file.NewPage();
        } else {
            const QString first = titles + criteria + employeeTitle + heading;
            file.SetPosition(0);
            WriteBlock(first, LinesHeight(first));
        }
        // `following`: the height of the first row under a heading of this height, which goes on with it.
        auto check = [&](int height, bool emptyLine, int following = 0) {
            // Returns true when a new page was started. Callers that would write a blank line next
            // use this to avoid writing it twice.
            if (!(following > 0 ? NeedsNewPageForHeading(height, following) : NeedsNewPage(height)))
                return false;
            // With emptyLine the new page begins with a blank line below the headings, for places
            // where the text would have had one above it.
            const QString restart = emptyLine ? block + QStringLiteral("\n") : block;
            file.SetRestart(restart, LinesHeight(restart));
            file.NewPage();
            return true;
        };

        // Each list is taken exactly once per employee, because taking it moves the stream on. The
        // bookings are held in a list also because the summary goes through them a second time.
        const QList<AttendanceItem> hols = holidays.TakeFor(empid);
        const QList<AttendanceItem> books = bookings.TakeFor(empid);
        const QList<AttendanceItem> abs = absences.TakeFor(empid);
        double holidayTotal = 0;
        double trainingTotal = 0;
        // The merge: a holiday wins every tie; a booking replaces the candidate only when it
        // starts strictly earlier, and an absence replaces a holiday only when it does.
        qsizetype h = 0, b = 0, a = 0;
        // With a holiday on the 10th, a booking on the 5th and an absence on the 2nd, the holiday
        // is the first candidate, the booking replaces it and the absence then replaces the
        // booking. One item is written per turn and only its index advances, so the other two
        // compete again.
        while (h < hols.size() || b < books.size() || a < abs.size()) {
            enum
            {
                Holiday,
                Booking,
                Absence
            } kind = h < hols.size()  ? Holiday
                     : a < abs.size() ? Absence
                                      : Booking;
            const AttendanceItem* item = kind == Holiday ? &hols[h] : kind == Absence ? &abs[a] : &books[b];
            // Kept from before the booking test, since kind may already be Booking when the
            // absence is compared. An absence that was the first candidate needs no second test.
            const bool holidayFirst = kind == Holiday;
            if (b < books.size() && kind != Booking && books[b].start < item->start) {
                kind = Booking;
                item = &books[b];
            }
            if (holidayFirst && a < abs.size() && abs[a].start < item->start) {
                kind = Absence;
                item = &abs[a];
            }
            // Indexed by kind, so the words must stay in the order of the enum above.
            static const char* const words[] = {"Holiday", "Training Course", "Absence"};
            check(m_nBodyHeight, false);
            WriteBlock(
                CReportFile::Row(u"#L#", {QString::fromLatin1(words[kind]),
                                          CReportFile::Text(item->description), attendanceDays(item->days),
                                          StoredDateToDisplay(item->start), StoredDateToDisplay(item->end)}),
                m_nBodyHeight);
            // Absences are not added up here; their total comes from the sums per reason further
            // down.
            if (kind == Holiday) {
                holidayTotal += item->days;
                ++h;
            } else if (kind == Booking) {
                trainingTotal += item->days;
                ++b;
            } else {
                ++a;
            }
        }

        const int totalHeight = m_nBodyHeight + m_nTotalsHeight;
        // The height of the first total is passed as the following row, so that the summary
        // heading is not left alone at the foot of a page.
        check(m_nBodyHeight + m_nSectionHeight, false, totalHeight);
        WriteBlock(QStringLiteral("\n#S#Attendance Summary\n"), m_nBodyHeight + m_nSectionHeight);
        auto total = [&](const QString& label, double days) {
            check(totalHeight, false);
            WriteBlock(QStringLiteral("#O#|%1|<%2|||\n").arg(label, QString::asprintf("%0.2f", days)),
                       m_nTotalsHeight);
            // Looks ahead for the next total. If this starts a new page, the restart text already
            // holds the blank line; if not, the blank line is written here.
            if (!check(totalHeight, true)) {
                WriteBlock(QStringLiteral("\n"), m_nBodyHeight);
            }
        };
        check(totalHeight, false);
        // Written without the helper above because this text brings its own blank lines before and
        // after, which is why two body heights are added. The check that follows therefore needs
        // no blank line when it returns false.
        WriteBlock(QStringLiteral("\n#O#|Total days Holiday|<%1|||\n\n")
                       .arg(QString::asprintf("%0.2f", holidayTotal)),
                   m_nTotalsHeight + 2 * m_nBodyHeight);
        check(totalHeight, true);
        // The bookings are listed again, now without dates, as the breakdown of the training total
        // below them.
        for (const AttendanceItem& booking : books) {
            check(m_nTotalsHeight, true);
            WriteBlock(CReportFile::Row(u"#L#", {QString(), CReportFile::Text(booking.description),
                                                 attendanceDays(booking.days), QString(), QString()}),
                       m_nBodyHeight);
        }
        total(QStringLiteral("Total days Training"), trainingTotal);
        float absent = 0;
        // Works like TakeFor on the shared stream: lower ids are passed over, and the first higher
        // id ends the loop and stays current for a later employee.
        for (; reasons.IsOpen() && !reasons.IsEOF() && reasons.m_empid <= empid; reasons.MoveNext()) {
            if (reasons.m_empid != empid)
                continue;
            check(m_nTotalsHeight, true);
            WriteBlock(CReportFile::Row(
                           u"#L#", {QString(),
                                    CReportFile::Text(QStringLiteral("Days absent - ") + reasons.m_absreason),
                                    attendanceDays(reasons.m_Days), QString(), QString()}),
                       m_nBodyHeight);
            absent += reasons.m_Days;
        }
        total(QStringLiteral("Total days Absent"), absent);
        // Needs no check of its own: the last call of total() has just made room for a blank line
        // and a totals line. Holidays of 5, training of 2 and absences of 1.5 days give 8.50.
        WriteBlock(QStringLiteral("#O#|Grand Total|>%1|||\n")
                       .arg(QString::asprintf("%0.2f", double(absent) + trainingTotal + holidayTotal)),
                   m_nTotalsHeight);
    }
    EndWriting(pInfo);
}
