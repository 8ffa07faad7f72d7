/*
 * Edits one [e-hols] row and refuses a save that breaks the rules of its holiday year. Profile and
 * year arrive through two static strings that must be set before the dialog opens. TransferRecord
 * moves values between the record, the members and the controls; when saving, its UpdateData(true)
 * runs DoDataExchange, which holds the checks on dates, employment, year, overlap and clashes.
 * Some steps depend on whether the save's hold is on: the company year is held only under it, and
 * the warning about an open-ended absence is given only outside it.
 */
#include "HolidayDlg.h"

#include "AbsenceSet.h"
#include "CalendarDlg.h"
#include "DBException.h"
#include "DataExchange.h"
#include "Database.h"
#include "DateClash.h"
#include "DateFunctions.h"
#include "EmpHolYearSet.h"
#include "EmployeeHold.h"
#include "Exchange.h"
#include "HolProfileYearSet.h"
#include "HolSet.h"
#include "HolidayYears.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "ProfileSet.h"
#include "StandardExchange.h"
#include "SystemParameters.h"
#include "TotalSets.h"
#include "WorkingDays.h"

#include <QEvent>
#include <QLineEdit>

namespace {

// Returns a reference, so that SetHandOver can assign through it and OnInitDialog can read it. The
// value stays until the next SetHandOver.
QString& handOverProfile()
{
    static QString profile;
    return profile;
}

QString& handOverYear()
{
    static QString year;
    return year;
}

const QString kNoYear = QStringLiteral("No current holiday year defined.");

} // namespace

void CHolidayDlg::SetHandOver(const QString& profile, const QString& year)
{
    handOverProfile() = profile;
    handOverYear() = year;
}

CHolidayDlg::CHolidayDlg(QWidget* parent)
    : CHeldRecordDlg(IDD, QStringLiteral("select * from [e-hols]"), 0, nullptr, parent)
{
    AddCalendar(IDC_START_CAL, IDC_START);
    OnCommand(IDC_END_CAL, [this] {
        const QString before = GetDlgItemText(IDC_END);
        PickDate(this, GetDlgItem<QLineEdit>(IDC_END));
        // Counts only when the calendar changed the text, so closing it without a new date leaves
        // Days alone. The call is made here because a date set by the calendar need not make the
        // edit lose focus, which is what eventFilter waits for.
        if (GetDlgItemText(IDC_END) != before)
            CountDaysTaken();
    });
}

CHolSet* CHolidayDlg::Set() const
{
    return static_cast<CHolSet*>(m_pSet);
}

// The condition that singles out this holiday in the table. The values follow the order of the
// question marks, profile then year, while employee and start date are written into the text.
// CheckOverlap refuses a new holiday that starts on a day already booked in the profile, so the
// start date tells its holidays apart.
QString CHolidayDlg::DesignedRowCondition(std::vector<QVariant>* values)
{
    *values = {m_strProfile, Set() ? Set()->m_YearNo : m_strYear};
    return QStringLiteral("[e-hols].empid = %1 and [e-hols].Profile = ? and [e-hols].YearNo = ? and "
                          "[e-hols].StartDate = %2")
        .arg(QString::number(EmpId()), StoredDateToSql(m_strStart));
}

void CHolidayDlg::DoDataExchange(CDataExchange* pDX)
{
    const bool saving = pDX->m_bSaveAndValidate;
    DDX_Text(pDX, IDC_END, m_strEnd);
    DDV_MaxChars(pDX, m_strEnd, 10);
    DDX_Text(pDX, IDC_NARRATIVE, m_strNarrative);
    DDX_Text(pDX, IDC_START, m_strStart);
    DDV_MaxChars(pDX, m_strStart, 10);
    DDX_Text(pDX, IDC_DAYS, m_dTaken);
    // Negative days pass as well, down to and including -365.
    DDV_MinMaxDouble(pDX, m_dTaken, -365, 365);
    DDX_MaskDate(pDX, IDC_START, m_strStart, QStringLiteral("Invalid date."), true, true);
    DDX_MaskDate(pDX, IDC_END, m_strEnd, QStringLiteral("Invalid date."), true, true);
    DDV_DateRange(pDX, IDC_START, IDC_END, QStringLiteral("Invalid date range."));
    DDV_Decimal(pDX, IDC_DAYS, QStringLiteral("Invalid number of days taken."));
    if (!saving) {
        ReadEmployeeDates();
    } else {
        CheckJoinAndLeave(pDX, m_strStart, IDC_START);
        // Every day of it lies within the employment, not only the first.
        CheckJoinAndLeave(pDX, m_strEnd, IDC_END, false);
        CheckHolidayYear(pDX);
        // Only a new holiday is tested: the query in CheckOverlap does not leave out the row being
        // edited, which would be counted as overlapping itself.
        if (IsAdd())
            CheckOverlap(pDX);
        // An edit reports a clash at the last day, because LockKeyFields has locked the first. It
        // also passes its own start date, where a new holiday passes an empty text.
        CheckClashes(pDX, IsAdd() ? IDC_START : IDC_END, m_strStart, m_strEnd, kClashHoliday,
                     IsAdd() ? QString() : m_strStart);
        const int warning = GetSystemParameters().m_AbsenceHolidayWarning;
        // A warning only, which does not stop the save. It is left out under the hold, so no
        // message box waits for the user there.
        if (!UnderHold() && HasOpenEndedAbsenceWithin(EmpId(), m_strStart, warning))
            AfxMessageBox(
                QStringLiteral("This holiday could conflict with an open ended absence during the last %1 days.")
                    .arg(warning),
                MB_OK);
    }
    ExchangeDesignedFields(pDX);
}

// Finds the year's dates and whether it is closed, then refuses in a fixed order: year unreadable,
// missing, closed, holiday wholly outside, holiday partly outside. A personal profile's year is
// looked up by the holiday's dates in [e-holyear], a company profile's by its name in [v-holyear].
// The later tests rely on the earlier ones: without a row, first and last are empty and there is
// nothing to compare.
void CHolidayDlg::CheckHolidayYear(CDataExchange* pDX)
{
    QString first;
    QString last;
    bool found = false;
    bool opened = false;
    bool closed = false;
    if (IsPersonalHolidayProfile(m_strProfile)) {
        CEmpHolYearSet year;
        year.m_params = {m_strProfile};
        // The row must contain the whole holiday. In a personal year from January to December, 30
        // December to 2 January finds no row and ends in the message about a missing year, not the
        // one about spanning years.
        opened = OpenSet(QStringLiteral("[e-holyear] where [e-holyear].empid = %1 and [e-holyear].Profile = ? and "
                                        "[e-holyear].startdate <= %2 and [e-holyear].enddate >= %3")
                             .arg(QString::number(EmpId()), StoredDateToSql(m_strStart), StoredDateToSql(m_strEnd)),
                         &year, CRecordset::forwardOnly, CRecordset::readOnly);
        if (opened && !year.IsEOF()) {
            found = true;
            first = year.m_StartDate;
            last = year.m_EndDate;
            closed = !year.m_Open;
            // The holiday is stored under the year the page shows; one whose dates lie in
            // another of the employee's years would count against the wrong year's days.
            const QString shown = IsAdd() || !Set() ? m_strYear : Set()->m_YearNo;
            if (year.m_YearNo.compare(shown, Qt::CaseInsensitive) != 0)
                Refuse(pDX, IDC_START, QStringLiteral("These dates are not valid for this holiday year."),
                       MB_ICONEXCLAMATION);
        }
    } else {
        // The hold is taken before the read, so that the year found here is still there when the
        // holiday is written. The refusal has no text because HoldCompanyYear has already shown
        // the error.
        if (UnderHold() && !HoldCompanyYear())
            Refuse(pDX, IDC_START, QString(), 0);
        CHolProfileYearSet year;
        year.m_params = {m_strProfile, m_strYear};
        opened = OpenSet(QStringLiteral("[v-holyear] where [v-holyear].Profile = ? and [v-holyear].YearNo = ?"), &year, CRecordset::forwardOnly, CRecordset::readOnly);
        if (opened && !year.IsEOF()) {
            found = true;
            first = year.m_StartDate;
            last = year.m_EndDate;
            // [v-holyear] is shared by the profile's employees, so whether the year is closed is
            // read from the employee's own row.
            closed = !EmployeeYearOpen(pDX);
        }
    }
    // A year that could not be read has shown the database's error; nothing is saved
    // against a year nobody could check.
    if (!opened)
        Refuse(pDX, IDC_START, QString(), 0);
    if (!found) {
        // An employee's own years go with him: one another user has deleted since the dialog
        // opened is said to be gone, not to lack a year.
        const long employees = CountRows(QStringLiteral("[Employee] where [Employee].empid = %1").arg(EmpId()));
        if (employees < 0)
            Refuse(pDX, IDC_START, QString(), 0);
        if (employees == 0)
            Refuse(pDX, IDC_START, EmployeeDeletedMessage(), MB_ICONEXCLAMATION);
        Refuse(pDX, IDC_START, kNoYear, MB_ICONEXCLAMATION);
    }
    // The close carries forward what the year's holidays leave; one added after it would
    // make the days it carried wrong. Asked again under the employee's hold, which the close
    // takes too, so a close made while this dialog stood is found.
    if (closed)
        Refuse(pDX, IDC_START, QStringLiteral("Holiday year closed."), MB_ICONEXCLAMATION);
    const QDate start = StoredDateToQDate(m_strStart);
    const QDate end = StoredDateToQDate(m_strEnd);
    // Only the first ten characters, the length the date edits allow too, are converted.
    const QDate yearStart = StoredDateToQDate(first.left(10));
    const QDate yearEnd = StoredDateToQDate(last.left(10));
    // For a year from 1 April 2024 to 31 March 2025, a holiday from 1 to 5 April 2025 starts after
    // the end and is refused here. One from 28 March to 2 April 2025 passes this test but ends too
    // late for the next, which asks for two records. A holiday on 31 March 2025 alone passes both.
    if (end < yearStart || start > yearEnd)
        Refuse(pDX, IDC_START, QStringLiteral("These dates are not valid for this holiday year."), MB_ICONEXCLAMATION);
    if (start < yearStart || end > yearEnd)
        Refuse(pDX, IDC_START,
               QStringLiteral("The holiday dates entered span over multiple years. Please re-enter the holiday as "
                              "two seperate holiday records."),
               MB_ICONEXCLAMATION);
}

// Turns a database exception into a message and false, so that the caller can refuse the save in
// the usual way. The call inside goes to the free function of the same name.
bool CHolidayDlg::HoldCompanyYear()
{
    // A year gone is found by the read that follows, and refused in its words.
    try {
        (void)::HoldCompanyYear(*m_pSet->m_pDatabase, m_strProfile, m_strYear);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

bool CHolidayDlg::EmployeeYearOpen(CDataExchange* pDX)
{
    // An employee without a row for the company year has nothing closed in it.
    CEmpHolYearSet own;
    const QString year = IsAdd() || !Set() ? m_strYear : Set()->m_YearNo;
    own.m_params = {m_strProfile, year};
    if (!OpenSet(QStringLiteral("[e-holyear] where [e-holyear].empid = %1 and [e-holyear].Profile = ? and "
                                "[e-holyear].YearNo = ?")
                     .arg(EmpId()),
                 &own, CRecordset::forwardOnly, CRecordset::readOnly))
        Refuse(pDX, IDC_START, QString(), 0);
    // The end of the set is tested first, as m_Open says something only when a row was read.
    return own.IsEOF() || own.m_Open;
}

// Looks up each end day of the new holiday among the employee's holidays in the profile, whatever
// their year. With 10 to 14 June booked, 14 to 18 June is refused at the start date and 8 to 10
// June at the end date, since both end days belong to a holiday. A count that failed refuses too,
// without a second message.
void CHolidayDlg::CheckOverlap(CDataExchange* pDX)
{
    const auto check = [&](const QString& day, int control) {
        const QString date = StoredDateToSql(day);
        const long rows = CountRows(QStringLiteral("[e-hols] where [e-hols].empid = %1 and [e-hols].Profile = ? and "
                                                   "[e-hols].startdate <= %2 and [e-hols].enddate >= %2")
                                        .arg(QString::number(EmpId()), date),
                                    {m_strProfile});
        if (rows < 0)
            Refuse(pDX, control, QString(), 0);
        else if (rows > 0)
            Refuse(pDX, control, QStringLiteral("Holiday overlaps with an existing holiday record."),
                   MB_ICONEXCLAMATION);
    };
    check(m_strStart, IDC_START);
    check(m_strEnd, IDC_END);
}

bool CHolidayDlg::OnInitDialog()
{
    SetDateMasks({IDC_START, IDC_END});
    if (QWidget* edit = GetDlgItem(IDC_END))
        edit->installEventFilter(this);
    CHeldRecordDlg::OnInitDialog();
    m_strProfile = handOverProfile();
    m_strYear = handOverYear();
    ApplyRight(&CProfileSet::m_Holiday);
    // By the MFC convention, false leaves the focus where the dialog's own code put it.
    return false;
}

bool CHolidayDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == GetDlgItem(IDC_END))
        CountDaysTaken();
    // The event is passed on, so the edit still handles its loss of focus as usual.
    return CHeldRecordDlg::eventFilter(watched, event);
}

void CHolidayDlg::CountDaysTaken()
{
    const QString days = GetDlgItemText(IDC_DAYS).trimmed();
    // The test is on the text, not the number: "0.00" counts as filled in and is kept.
    if (!days.isEmpty() && days != QLatin1String("0"))
        return;
    QString start = GetDlgItemText(IDC_START);
    QString end = GetDlgItemText(IDC_END);
    // Works on copies of the texts, so a half-typed date ends the count quietly and stays as
    // typed. The message about an invalid date is left to the save.
    if (!NormaliseDateString(start) || start.isEmpty() || !NormaliseDateString(end) || end.isEmpty())
        return;
    const double count = ::CountWorkingDays(EmpId(), StoredDateToQDate(start), StoredDateToQDate(end));
    // Two decimals, so a count of 4.5 shows as 4.50. The text is then selected, and typing
    // replaces it.
    SetDlgItemText(IDC_DAYS, QString::asprintf("%0.2f", count));
    if (auto* edit = GetDlgItem<QLineEdit>(IDC_DAYS))
        edit->selectAll();
}

// Loads the members from the record, or checks them and writes them back. Saving changes only the
// record's fields; nothing here writes to the database.
bool CHolidayDlg::TransferRecord(bool save)
{
    CHolSet* set = Set();
    if (!save) {
        m_strStart = set->m_StartDate;
        m_strEnd = set->m_EndDate;
        m_dTaken = set->m_Taken;
        m_strNarrative = set->m_Nar;
        // A new record has no profile or year yet, and its empty values must not wipe out those
        // handed over.
        if (!set->m_Profile.isEmpty())
            m_strProfile = set->m_Profile;
        if (!set->m_YearNo.isEmpty())
            m_strYear = set->m_YearNo;
        // Comes after the members are filled, because DesignedRowCondition builds its condition
        // from the start date and profile.
        OpenDesignedRow();
        UpdateData(false);
        return true;
    }
    // The record is touched only after the checks have passed, so a refused save leaves its fields
    // as they were.
    if (!UpdateData(true))
        return false;
    set->m_empid = EmpId();
    // An existing holiday keeps the profile and year it was booked under.
    if (IsAdd()) {
        set->m_YearNo = m_strYear;
        set->m_Profile = m_strProfile;
    }
    set->m_StartDate = m_strStart;
    set->m_EndDate = m_strEnd;
    set->m_Taken = m_dTaken;
    set->m_Nar = m_strNarrative;
    return true;
}

void CHolidayDlg::LockKeyFields()
{
    // The start date is part of the condition that finds the row, so an existing holiday must keep
    // it. Its calendar button is locked with it, as that would change the date too.
    LockDate(IDC_START, IDC_START_CAL, IDC_END);
}

bool AddHoliday(CHolSet* set)
{
    // Adding and editing run the same dialog on the caller's set; the mode word is the only
    // difference.
    return RunRecordDialog<CHolidayDlg>(set, "ADD");
}

bool EditHoliday(CHolSet* set)
{
    return RunRecordDialog<CHolidayDlg>(set, "UPDATE");
}
