/*
 * Adds or edits one holiday year of an employee and, when the year is closed, carries its
 * remaining days into the next one. A save goes through DoDataExchange and CheckYear both before
 * the employee is held and under the hold: the first pass asks the user and keeps the answers in
 * members, the second tests them against the stored rows and writes. Personal profiles keep a
 * year's dates in e-holyear, company profiles in v-holyear, so the date checks have to look in
 * both. OnClosedBox only marks the year as closed or open; ChooseNextYear and ApplyNextYear deal
 * with the following year during the save.
 */
#include "EmpHolYearDlg.h"

#include "AbsenceIds.h"
#include "DataExchange.h"
#include "Database.h"
#include "DateFunctions.h"
#include "DesignerState.h"
#include "EmpDoc.h"
#include "EmpHolYearSet.h"
#include "EmpSet.h"
#include "Exchange.h"
#include "HolProfileYearSet.h"
#include "HolYearDescDlg.h"
#include "HolidayYears.h"
#include "LookupCombo.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "ProfileSet.h"
#include "Resources.h"
#include "SpinButtonCtrl.h"
#include "StandardExchange.h"
#include "TabSet.h"
#include "TotalSets.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>

// Raised as soon as the dialog is built, even if it is then cancelled, and again after the writes
// to other rows.
bool HolidayYearsChanged = false;

namespace {

constexpr int IDS_ENTER_DETAILS = 224;

const QString kNoNewYear = QStringLiteral(
    "No new holiday year has been defined for this profile. The new holiday year for this employee will not be set up.");
const QString kChangedMeanwhile = QStringLiteral(
    "Another user has changed this employee's holiday years or profile since this year was checked. Nothing has "
    "been stored: please save again.");
// Finds the dates of an employee's company years, whose own rows are stored without any. The text
// ends in WHERE, so a condition must follow it.
const QString kLaterYearJoin = QStringLiteral(
    "SELECT [v-holyear].Profile, [v-holyear].YearNo, [v-holyear].StartDate, [v-holyear].EndDate FROM [e-holyear] "
    "INNER JOIN [v-holyear] ON ([e-holyear].YearNo = [v-holyear].YearNo) AND ([e-holyear].Profile = "
    "[v-holyear].Profile) WHERE ");

// The employee's year row, for the set, which takes the profile and year as its values.
QString yearRow(CRecordset& set, long empid, const QString& profile, const QString& year)
{
    // Filling the values here works inside a call to OpenSet because the arguments, this
    // function's result among them, are evaluated before OpenSet starts.
    set.m_params = {profile, year};
    return QStringLiteral("[e-holyear] where [e-holyear].empid = %1 and [e-holyear].Profile = ? and "
                          "[e-holyear].YearNo = ?")
        .arg(empid);
}

// Whether the select finds a row; a select that cannot run has shown the database's error
// and finds none.
bool AnyRow(const QString& sql)
{
    CHolProfileYearSet set;
    return OpenSet(sql, &set, CRecordset::forwardOnly, CRecordset::readOnly) && !set.IsEOF();
}

bool AnyRow(long empid, const QString& profile, const QString& year)
{
    CHolProfileYearSet set;
    return OpenSet(yearRow(set, empid, profile, year), &set, CRecordset::forwardOnly, CRecordset::readOnly) &&
           !set.IsEOF();
}

} // namespace

// The names of the three personal kinds are loaded once and kept, as the code tells the kinds
// apart by comparing the profile's text with them.
CEmpHolYearDlg::CEmpHolYearDlg(QWidget* parent)
    : CHeldRecordDlg(IDD, QStringLiteral("select * from [e-holyear]"), 0, nullptr, parent),
      m_strAnyDate(LoadResString(IDS_ANY_DATE)), m_strBirthday(LoadResString(IDS_BIRTHDAY)),
      m_strStartDateKind(LoadResString(IDS_START_DATE))
{
    HolidayYearsChanged = true;
    ReadEmployee();
    AddCalendar(IDC_START_CAL, IDC_START);
    AddCalendar(IDC_END_CAL, IDC_END);
    OnCommand(IDC_CLOSED, &CEmpHolYearDlg::OnClosedBox);
    OnCommand(IDC_ALL_DAYS, &CEmpHolYearDlg::OnCarryForwardChoice);
    OnCommand(IDC_MAXIMUM_OF, &CEmpHolYearDlg::OnCarryForwardChoice);
}

CEmpHolYearSet* CEmpHolYearDlg::Set() const
{
    // The cast holds because the two functions that open this dialog, at the end, accept nothing
    // but a CEmpHolYearSet.
    return static_cast<CEmpHolYearSet*>(m_pSet);
}

bool CEmpHolYearDlg::IsPersonal() const
{
    return IsPersonalHolidayProfile(m_strProfile);
}

void CEmpHolYearDlg::ReadEmployee()
{
    ReadEmployeeDates();
    if (const CEmpDoc* doc = GetActiveEmpDoc()) {
        m_strDateOfBirth = doc->GetDateOfBirth();
        m_bLeaver = doc->IsLeaver();
        m_dHolidayDays = doc->GetHolidayDays();
    }
}

QString CEmpHolYearDlg::DesignedRowCondition(std::vector<QVariant>* values)
{
    // Without both profile and year there is no row to point at, and the empty condition says so.
    // Otherwise the values follow the order of the question marks, profile before year.
    if (m_strProfile.isEmpty() || m_strYear.isEmpty())
        return {};
    *values = {m_strProfile, m_strYear};
    return QStringLiteral("[e-holyear].empid = %1 and [e-holyear].Profile = ? and [e-holyear].YearNo = ?")
        .arg(EmpId());
}

bool CEmpHolYearDlg::OnInitDialog()
{
    SetDateMasks({IDC_START, IDC_END});
    auto* profiles = GetDlgItem<CLookupCombo>(IDC_PROFILE);
    if (!DesignerState::DesignMode()) {
        // The list is filled before the base class starts the dialog, because DoDataExchange
        // selects the profile by looking for its text among these entries.
        CTabSet codes;
        profiles->FillFromRecordset(codes, &codes.m_keyfield, 0, QStringLiteral("[vHolYearProfiles]"), false, true);
        BindCodeColumn(profiles, QStringLiteral("e-holyear"), QStringLiteral("Profile"));
        // Inserting each at the top reverses them: any date comes first, then birthday, then start
        // date. The any-date kind is therefore entry 0, the fallback when a profile is not found.
        for (const QString& kind : {m_strStartDateKind, m_strBirthday, m_strAnyDate})
            profiles->insertItem(0, kind);
    }
    CHeldRecordDlg::OnInitDialog();
    setWindowTitle(LoadResString(IDS_ENTER_DETAILS));
    if (DesignerState::DesignMode())
        return false;
    CheckRadioButton(IDC_ALL_DAYS, IDC_MAXIMUM_OF, IDC_ALL_DAYS);
    GetDlgItem<CSpinButtonCtrl>(IDC_ENTITLEMENT_SPIN)->setRange(0, 366);
    GetDlgItem<CSpinButtonCtrl>(IDC_BROUGHT_FORWARD_SPIN)->setRange(-366, 366);
    GetDlgItem<CSpinButtonCtrl>(IDC_MAXIMUM_SPIN)->setRange(-366, 366);
    // A new year begins with the employee's present profile and his own number of holiday days;
    // both can be changed before saving.
    if (IsAdd()) {
        m_strProfile = GetEmployeeHolidayProfile(EmpId());
        m_dEntitlement = m_dHolidayDays;
    }
    const int index = profiles->findText(m_strProfile, Qt::MatchExactly | Qt::MatchCaseSensitive);
    profiles->setCurrentIndex(qMax(0, index));
    connect(profiles, &QComboBox::activated, this, [this] { OnProfileSelected(); });
    connect(GetDlgItem<QComboBox>(IDC_YEAR_LIST), &QComboBox::activated, this, [this] { OnYearSelected(); });
    // Selecting an entry in code does not emit activated, so the dates, year and controls that
    // belong to the profile are set up by calling the handler directly.
    OnProfileSelected();
    if (IsAdd()) {
        // A new year is open: nothing is carried forward from it yet.
        EnableCarryForward(false);
        GotoDlgCtrl(profiles);
    }
    ApplyRight(&CProfileSet::m_Holiday);
    return false;
}

void CEmpHolYearDlg::DoDataExchange(CDataExchange* pDX)
{
    const bool saving = pDX->m_bSaveAndValidate;
    DDX_Text(pDX, IDC_ENTITLEMENT, m_dEntitlement);
    DDV_MinMaxDouble(pDX, m_dEntitlement, 0, 366);
    DDX_Text(pDX, IDC_BROUGHT_FORWARD, m_dBroughtForward);
    DDV_MinMaxDouble(pDX, m_dBroughtForward, -366, 366);
    DDX_Text(pDX, IDC_MAXIMUM, m_dMaximum);
    DDV_MinMaxDouble(pDX, m_dMaximum, -366, 366);
    DDX_Text(pDX, IDC_NOTES, m_strNotes);
    DDX_CheckBox(pDX, IDC_CLOSED, m_bClosed);
    DDX_Radio(pDX, IDC_ALL_DAYS, m_nCarryForward);
    // The dates are required only when saving, so a form can be shown with them blank.
    DDX_MaskDate(pDX, IDC_START, m_strStartDate, kInvalidDate, saving, true);
    DDX_MaskDate(pDX, IDC_END, m_strEndDate, kInvalidDate, saving, true);
    DDV_DateRange(pDX, IDC_START, IDC_END, QStringLiteral("Invalid date range."));
    auto* profiles = GetDlgItem<QComboBox>(IDC_PROFILE);
    auto* years = GetDlgItem<QComboBox>(IDC_YEAR_LIST);
    if (!saving) {
        const int index = profiles->findText(m_strProfile, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // A profile that is no longer in the list shows as the first entry; an empty list shows no
        // selection.
        profiles->setCurrentIndex(index >= 0 ? index : (profiles->count() ? 0 : -1));
        SetDlgItemText(IDC_YEAR, m_strYear);
        const int year = years->findText(m_strYear, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (year >= 0)
            years->setCurrentIndex(year);
        ExchangeDesignedFields(pDX);
        return;
    }
    m_strProfile = profiles->currentText();
    if (m_strProfile.isEmpty())
        Refuse(pDX, IDC_PROFILE, QStringLiteral("A Holiday Year Profile must be defined using the Table Maintenance."),
               0);
    // In design mode there is no employee's year to check, and the checks below would ask
    // questions and write rows.
    if (!DesignerState::DesignMode())
        CheckYear(pDX);
    ExchangeDesignedFields(pDX);
}

// Runs once before the hold and once under it, and UnderHold tells the passes apart. Questions
// belong to the first pass, where the user may take his time; writes belong to the second, where
// the rows can no longer change between check and write. A step added here has to be placed in the
// right pass, or it happens twice.
void CEmpHolYearDlg::CheckYear(CDataExchange* pDX)
{
    const bool personal = IsPersonal();
    const int yearControl = personal ? IDC_YEAR : IDC_YEAR_LIST;
    // A personal year's name is typed freely, so stray spaces are trimmed; a company year's name
    // is picked from the list and must match its row as it stands.
    m_strYear = personal ? GetDlgItemText(IDC_YEAR).trimmed() : GetDlgItem<QComboBox>(IDC_YEAR_LIST)->currentText();
    // Names the control that a failed DDV check returns the user to. Without it the length check
    // would point at the control exchanged last.
    pDX->PrepareEditCtrl(yearControl);
    DDV_MaxChars(pDX, m_strYear, 50);
    if (m_strYear.isEmpty())
        Refuse(pDX, yearControl,
               QStringLiteral("A Holiday Year for this Profile must be defined using the Table Maintenance."), 0);
    CheckEmployeeDates(pDX);
    const long empid = EmpId();
    const QString start = StoredDateToSql(m_strStartDate);
    // Two selects are needed for one question: the first sees personal years by their own dates,
    // the second company years by the dates of their profile.
    if (m_bCloseStateChanged &&
        (AnyRow(QStringLiteral("[e-holyear] where [e-holyear].empid = %1 and [e-holyear].Open = FALSE and "
                               "[e-holyear].StartDate > %2")
                    .arg(empid)
                    .arg(start)) ||
         AnyRow(kLaterYearJoin + QStringLiteral("([e-holyear].empid = %1 AND [e-holyear].Open = FALSE AND "
                                                "[v-holyear].StartDate > %2)")
                                     .arg(empid)
                                     .arg(start))))
        Refuse(pDX, IDC_END, QStringLiteral("A Holiday Year cannot be added or updated if a later one is closed."),
               MB_ICONEXCLAMATION);
    const QString current = GetEmployeeHolidayProfile(empid);
    bool profileChanged = false;
    // Agreement counts for one save only. Cleared on each first pass, it cannot carry over from an
    // attempt that was refused further on.
    if (!UnderHold())
        m_bProfileChangeAgreed = false;
    // Adding a year under a profile other than the employee's moves him to that profile, so he is
    // asked first. Under the hold the stored profile is compared again: if it differs and nobody
    // agreed to a change, another user moved him in between.
    if (IsAdd() && m_strProfile != current) {
        if (!UnderHold()) {
            if (AfxMessageBox(QStringLiteral("Do you wish to change the current holiday profile?"),
                              MB_YESNO | MB_ICONQUESTION) != IDYES)
                Refuse(pDX, IDC_PROFILE, QString(), 0);
            m_bProfileChangeAgreed = true;
        } else if (!m_bProfileChangeAgreed) {
            // Another user changed the employee's profile since the user was asked.
            Refuse(pDX, IDC_PROFILE, kChangedMeanwhile, MB_ICONEXCLAMATION);
        } else {
            if (!ChangeHolidayProfile())
                Refuse(pDX, IDC_PROFILE, QString(), 0);
            HolidayYearsChanged = true;
        }
        // Keeps the closing step below from offering a next year in a save that also moves the
        // employee to another profile.
        profileChanged = true;
    } else if (IsAdd()) {
        // Needed only when the profile stays the same. A change of profile has its own, stricter
        // test in ChangeHolidayProfile, which refuses if any year starts on or after this one.
        CheckOverlap(pDX);
    }
    if (m_bClosed && m_bCloseStateChanged && !profileChanged) {
        if (!UnderHold())
            ChooseNextYear();
        else if (!ApplyNextYear())
            Refuse(pDX, IDC_CLOSED, QString(), 0);
    }
}

// Checks the year's dates against the employee's birth, joining and leaving dates. The first ten
// characters are compared as text, which gives the order of the days only because the stored form
// puts the year first: 2024-03-01 sorts before 2024-04-15. Cutting at ten drops any time of day.
void CEmpHolYearDlg::CheckEmployeeDates(CDataExchange* pDX)
{
    const QDate start = StoredDateToQDate(m_strStartDate);
    const QString startDay = m_strStartDate.left(10);
    const QString joined = m_strDateEmployed.left(10);
    // The start must be the anniversary that falls in its own year. For a birthday of 12 May 1980,
    // a start of 12 May 2024 passes and 13 May 2024 does not. A blank or unreadable date never
    // matches, so such an employee is refused.
    const auto anniversaryOf = [&start](const QString& stored) {
        const QDate date = StoredDateToQDate(stored);
        return date.isValid() && HolidayAnniversary(date, start.year()) == start;
    };
    if (m_strProfile == m_strBirthday && !anniversaryOf(m_strDateOfBirth))
        Refuse(pDX, IDC_START, QStringLiteral("The Start Date does not correspond with the employee's Birthday."), 0);
    if (m_strProfile == m_strStartDateKind) {
        if (!joined.isEmpty() && startDay < joined)
            Refuse(pDX, IDC_START,
                   QStringLiteral("The Holiday Year Start Date cannot be before the employee's Commencement Date."),
                   0);
        if (!anniversaryOf(m_strDateEmployed))
            Refuse(pDX, IDC_START,
                   QStringLiteral("The Start Date does not correspond with the employee's Commencement Date."), 0);
    }
    // Applies to every profile: a year may begin before the employee joined, if it is not of the
    // start-date kind, but must not be over by then.
    if (!joined.isEmpty() && m_strEndDate.left(10) < joined)
        Refuse(pDX, IDC_END, QStringLiteral("The End Date is before the employee's Commencement Date."), 0);
    if (m_bLeaver && !m_strDateLeft.isEmpty() && startDay > m_strDateLeft.left(10))
        Refuse(pDX, IDC_START, QStringLiteral("The Start Date is after the employee left."), 0);
    // Under the employee's hold: his dates as another user has saved them since they were read.
    if (UnderHold())
        if (const QString stored = StoredEmploymentRefusal(StoredDateToQDate(m_strEndDate.left(10)), start);
            !stored.isEmpty())
            Refuse(pDX, IDC_START, stored, MB_ICONEXCLAMATION);
}

// Two periods overlap if the stored year starts within the new one, or starts on or before its
// first day and has not ended by then. Against a new year from 1 April 2024 to 31 March 2025, a
// stored one starting on 1 January 2025 meets the first test, one for the calendar year 2024 the
// second, and one ending on 31 March 2024 neither.
void CEmpHolYearDlg::CheckOverlap(CDataExchange* pDX)
{
    const long empid = EmpId();
    const QString start = StoredDateToSql(m_strStartDate);
    const QString end = StoredDateToSql(m_strEndDate);
    const QString company =
        kLaterYearJoin + QStringLiteral("([e-holyear].empid = %1 AND (([v-holyear].startdate >= %2 AND "
                                        "[v-holyear].startdate <= %3) OR ([v-holyear].startdate <= %2 AND "
                                        "[v-holyear].enddate >= %2)))")
                             .arg(empid)
                             .arg(start, end);
    // Rows of profiles known to v-holyear are left out, since the company select has already
    // judged them by the profile's dates.
    const QString personal =
        QStringLiteral("SELECT [e-holyear].Profile, [e-holyear].YearNo, [e-holyear].StartDate, [e-holyear].EndDate "
                       "FROM [e-holyear] WHERE [e-holyear].empid = %1 AND [e-holyear].Profile "
                       "Not In (SELECT [v-holyear].Profile FROM [v-holyear]) AND (([e-holyear].StartDate >= %2 And "
                       "[e-holyear].StartDate <= %3) OR ([e-holyear].StartDate <= %2 AND [e-holyear].EndDate >= "
                       "%2))")
            .arg(empid)
            .arg(start, end);
    if (AnyRow(company) || AnyRow(personal))
        Refuse(pDX, IsPersonal() ? IDC_START : IDC_YEAR_LIST,
               QStringLiteral("Holiday year within this date range already exists for this employee."),
               MB_ICONEXCLAMATION);
}

// Called under the hold only. The order matters: the old profile and its current year are read
// first, since the last step overwrites the profile they are found by. Then later years are ruled
// out, the old year is closed, and only then is the employee moved. False at any step makes
// CheckYear refuse the save.
bool CEmpHolYearDlg::ChangeHolidayProfile()
{
    const long empid = EmpId();
    const QString oldProfile = GetEmployeeHolidayProfile(empid);
    const QString currentYear = GetCurrentHolidayYear(empid);
    const QString start = StoredDateToSql(m_strStartDate);
    if (AnyRow(QStringLiteral("[e-holyear] where [e-holyear].empid = %1 and [e-holyear].StartDate >= %2")
                   .arg(empid)
                   .arg(start)) ||
        AnyRow(kLaterYearJoin +
               QStringLiteral("([e-holyear].empid = %1 AND [v-holyear].StartDate >= %2)").arg(empid).arg(start))) {
        AfxMessageBox(QStringLiteral(
                          "The profile cannot be changed as later holiday years have been defined for this employee."),
                      MB_OK);
        return false;
    }
    CEmpHolYearSet year;
    if (!OpenSet(yearRow(year, empid, oldProfile, currentYear), &year))
        return false;
    // A missing or already closed year needs no write and is not an error; only a write that fails
    // stops the change.
    if (!year.IsEOF() && year.m_Open && !year.SaveRecord(QStringLiteral("UPDATE"), [&year] {
            year.m_Open = false;
            return true;
        }))
        return false;
    CEmpSet employee;
    if (!OpenSet(QStringLiteral("[Employee] where [Employee].empid = %1").arg(empid), &employee))
        return false;
    return employee.IsEOF() || employee.SaveRecord(QStringLiteral("UPDATE"), [this, &employee] {
               employee.m_HolProfile = m_strProfile;
               return true;
           });
}

// Works from the figures on the form, not the stored row, so edits made in the same save count.
// With 2 brought forward, 25 of entitlement and 20 taken, 7 remain: all 7 are carried, or 5 under
// a maximum of 5. A negative remainder is carried as a debt, and the maximum does not lift it.
double CEmpHolYearDlg::GetCarryForwardDays()
{
    CSumSet taken;
    double days = 0;
    taken.m_params = {m_strProfile, m_strYear};
    if (OpenSet(QStringLiteral("SELECT SUM([Taken]) AS [Sum] FROM [e-hols] where [e-hols].empid = %1 and "
                               "[e-hols].Profile = ? and [e-hols].YearNo = ?")
                    .arg(EmpId()),
                &taken, CRecordset::forwardOnly, CRecordset::readOnly) &&
        !taken.IsEOF())
        days = taken.m_Sum;
    const double remaining = m_dBroughtForward + m_dEntitlement - days;
    return m_nCarryForward == 1 && remaining > m_dMaximum ? m_dMaximum : remaining;
}

bool CEmpHolYearDlg::CreateNextYear(const QString& year, const QString& start, const QString& end)
{
    CDatabase* db = Set()->m_pDatabase;
    // The new year is given the employee's own holiday days, not the entitlement typed for the
    // year being closed.
    CreateEmployeeHolidayYear(EmpId(), m_strProfile, year, start, end, GetCarryForwardDays(), m_dHolidayDays);
    HolidayYearsChanged = true;
    // A write the database refused has rolled the whole save back.
    return db->InTransaction();
}

// Finds the year after this one without writing anything, so both passes of the save can call it
// and compare results. False means a company profile has no later year defined, or that it could
// not be read. A personal profile always yields a year, found or calculated, but a calculated one
// comes without a name.
bool CEmpHolYearDlg::FindNextYear(NextYear* next)
{
    const long empid = EmpId();
    const QString end = StoredDateToSql(m_strEndDate);
    *next = {};
    if (IsPersonal()) {
        CHolProfileYearSet year;
        year.m_params = {m_strProfile};
        if (OpenSet(QStringLiteral("[e-holyear] where [e-holyear].empid = %1 and [e-holyear].Profile = ? and "
                                   "[e-holyear].StartDate > %2 order by [e-holyear].StartDate asc")
                        .arg(QString::number(empid), end),
                    &year, CRecordset::forwardOnly, CRecordset::readOnly) &&
            !year.IsEOF()) {
            // Start and end stay empty here: a year that exists is only updated, and for that its
            // name is enough.
            next->exists = true;
            next->year = year.m_YearNo;
            return true;
        }
        const QDate nextStart = NextHolidayYearStart(StoredDateToQDate(m_strEndDate));
        next->start = QDateToStoredDate(nextStart);
        next->end = QDateToStoredDate(PersonalHolidayYearEnd(nextStart, YearAnchor()));
        return true;
    }
    CHolProfileYearSet company;
    company.m_params = {m_strProfile};
    if (!OpenSet(QStringLiteral("[v-holyear] where [v-holyear].Profile = ? and [v-holyear].StartDate > %1 order by "
                                "[v-holyear].StartDate asc")
                     .arg(end),
                 &company, CRecordset::forwardOnly, CRecordset::readOnly) ||
        company.IsEOF())
        return false;
    // The company year is known from the profile; whether the employee already has a row for it is
    // a separate question, answered by exists.
    next->year = company.m_YearNo;
    next->start = company.m_StartDate;
    next->end = company.m_EndDate;
    next->exists = AnyRow(empid, m_strProfile, company.m_YearNo);
    return true;
}

// First pass: puts the questions and keeps the answer in m_nextAction and m_next for
// ApplyNextYear. Saying no, or having no next year, does not stop the save; the year is closed and
// nothing is carried forward.
void CEmpHolYearDlg::ChooseNextYear()
{
    const auto ask = [](const QString& question) {
        return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
    };
    // Cleared before any early return, so a choice from an earlier attempt cannot be carried out
    // now.
    m_nextAction = NextYearAction::None;
    if (!FindNextYear(&m_next)) {
        AfxMessageBox(kNoNewYear, MB_OK);
        return;
    }
    if (m_next.exists) {
        if (ask(QStringLiteral("Do you wish to update the next holiday year record?")))
            m_nextAction = NextYearAction::Update;
        return;
    }
    if (!ask(QStringLiteral("Do you wish to create a new holiday year for this employee based on this profile?")))
        return;
    if (IsPersonal()) {
        CHolYearDescDlg name(this);
        if (name.DoModal() != IDOK) {
            AfxMessageBox(kNoNewYear, MB_OK);
            return;
        }
        m_next.year = name.m_strDescription;
    }
    m_nextAction = NextYearAction::Create;
}

// Second pass: looks the next year up again and acts only if it still matches what the user agreed
// to. If he agreed to create 2025 and another user has added that row since, exists is now true
// where a creation needs false, and the save is refused.
bool CEmpHolYearDlg::ApplyNextYear()
{
    if (m_nextAction == NextYearAction::None)
        return true;
    NextYear now;
    const bool update = m_nextAction == NextYearAction::Update;
    // A personal year to make is named by the user: only its absence counts.
    if (!FindNextYear(&now) || now.exists != update || ((update || !IsPersonal()) && now.year != m_next.year)) {
        AfxMessageBox(kChangedMeanwhile, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (!update)
        return CreateNextYear(m_next.year, m_next.start, m_next.end);
    CDatabase* db = Set()->m_pDatabase;
    SetHolidayYearBroughtForward(EmpId(), m_strProfile, m_next.year, GetCarryForwardDays());
    HolidayYearsChanged = true;
    // The result is read from the transaction: if the update was refused and rolled back, no
    // transaction is left open.
    return db->InTransaction();
}

// The date a personal year recurs on: birth, joining or, for the any-date kind, the start of this
// very year.
QDate CEmpHolYearDlg::YearAnchor() const
{
    if (m_strProfile == m_strBirthday)
        return StoredDateToQDate(m_strDateOfBirth);
    if (m_strProfile == m_strStartDateKind)
        return StoredDateToQDate(m_strDateEmployed);
    return StoredDateToQDate(m_strStartDate);
}

// Moves the record between set and form. Saving calls UpdateData, which runs all the checks of
// CheckYear, so under the hold the writes to the employee and the next year happen here, before
// this row's own fields are filled.
bool CEmpHolYearDlg::TransferRecord(bool save)
{
    CEmpHolYearSet* set = Set();
    if (!save) {
        m_strProfile = set->m_Profile;
        m_strYear = set->m_YearNo;
        m_dEntitlement = set->m_Entitlement;
        m_dBroughtForward = set->m_PrevYear;
        m_strNotes = set->m_Notes;
        m_bClosed = !set->m_Open;
        m_strStartDate = set->m_StartDate;
        m_strEndDate = set->m_EndDate;
        // A company year's dates come from its profile and replace whatever the row holds. If the
        // profile's year is not found, the row's own dates stay.
        if (!IsPersonal()) {
            CHolProfileYearSet company;
            company.m_params = {m_strProfile, m_strYear};
            if (OpenSet(QStringLiteral("[v-holyear] where [v-holyear].Profile = ? and [v-holyear].YearNo = ?"),
                        &company, CRecordset::forwardOnly, CRecordset::readOnly) &&
                !company.IsEOF()) {
                m_strStartDate = company.m_StartDate;
                m_strEndDate = company.m_EndDate;
            }
        }
        OpenDesignedRow();
        UpdateData(false);
        return true;
    }
    if (!UpdateData(true))
        return false;
    const bool personal = IsPersonal();
    set->m_empid = EmpId();
    set->m_Profile = m_strProfile;
    set->m_YearNo = m_strYear;
    set->m_Entitlement = m_dEntitlement;
    set->m_PrevYear = m_dBroughtForward;
    set->m_Open = !m_bClosed;
    set->m_Notes = m_strNotes;
    // Left blank for a company year, so that its dates live in one place and a change to the
    // profile's year reaches every employee. The date selects above rely on this split.
    set->m_StartDate = personal ? m_strStartDate : QString();
    set->m_EndDate = personal ? m_strEndDate : QString();
    return true;
}

// The field turns read-only instead of disabled, so its text can still be selected and copied.
// Pass 0 for spin when the field has no button beside it.
void CEmpHolYearDlg::SetEditable(int edit, int spin, bool editable)
{
    if (auto* field = GetDlgItem<QLineEdit>(edit))
        field->setReadOnly(!editable);
    if (spin)
        EnableDlgItem(spin, editable);
}

void CEmpHolYearDlg::SetDatesEditable(bool editable)
{
    SetEditable(IDC_START, IDC_START_CAL, editable);
    SetEditable(IDC_END, IDC_END_CAL, editable);
}

// The name is shown either as a text field or as a list, and exactly one of the two is visible.
// CheckYear picks the control to read by the profile's kind, so the visible one must agree with
// it.
void CEmpHolYearDlg::ShowYearList(bool list)
{
    ShowDlgItem(IDC_YEAR, !list);
    ShowDlgItem(IDC_YEAR_LIST, list);
}

void CEmpHolYearDlg::EnableCarryForward(bool enable)
{
    EnableDlgItem(IDC_ALL_DAYS, enable);
    EnableDlgItem(IDC_MAXIMUM_OF, enable);
    // The maximum opens only if carrying forward is allowed and its own option is the one chosen.
    SetEditable(IDC_MAXIMUM, IDC_MAXIMUM_SPIN, enable && IsDlgButtonChecked(IDC_MAXIMUM_OF));
}

// Profile and year identify the stored row together with the employee, so they cannot be edited
// once it exists. A closed year also locks its figures, because the days left have already been
// passed on from them; the notes stay open and get the focus.
void CEmpHolYearDlg::LockKeyFields()
{
    SetDatesEditable(false);
    if (!IsAdd()) {
        EnableDlgItem(IDC_PROFILE, false);
        if (IsPersonal()) {
            SetEditable(IDC_YEAR, 0, false);
        } else {
            ShowYearList(true);
            EnableDlgItem(IDC_YEAR_LIST, false);
        }
    }
    EnableCarryForward(false);
    if (m_bClosed) {
        SetEditable(IDC_ENTITLEMENT, IDC_ENTITLEMENT_SPIN, false);
        SetEditable(IDC_BROUGHT_FORWARD, IDC_BROUGHT_FORWARD_SPIN, false);
    }
    GotoDlgCtrl(GetDlgItem(IsAdd() ? IDC_PROFILE : m_bClosed ? IDC_NOTES : IDC_ENTITLEMENT));
}

void CEmpHolYearDlg::ReloadAfterDesign()
{
    // An existing row is read again, which replaces anything typed so far. A new one has no row to
    // read and keeps its fields.
    if (m_strMode == QLatin1String("UPDATE"))
        TransferRecord(false);
    LockKeyFields();
}

void CEmpHolYearDlg::OnProfileSelected()
{
    auto* years = GetDlgItem<QComboBox>(IDC_YEAR_LIST);
    // For an existing year the profile is fixed. Only the company list has to be filled, and
    // UpdateData then selects the stored year in it.
    if (!IsAdd()) {
        if (!IsPersonal()) {
            FillCompanyYearCombo(years, m_strProfile);
            UpdateData(false);
        }
        return;
    }
    const QString chosen = GetDlgItem<QComboBox>(IDC_PROFILE)->currentText();
    QDate start;
    QDate anchor;
    if (chosen == m_strStartDateKind || chosen == m_strBirthday) {
        const bool birthday = chosen == m_strBirthday;
        CEmpSet employee;
        if (OpenSet(QStringLiteral("[Employee] where [Employee].empid = %1").arg(EmpId()), &employee,
                    CRecordset::forwardOnly, CRecordset::readOnly) &&
            !employee.IsEOF()) {
            const QString date = birthday ? employee.m_dob : employee.m_dateemploy;
            if (birthday && date.isEmpty()) {
                AfxMessageBox(
                    QStringLiteral("This Profile cannot be used by this employee as their date of birth is blank."),
                    MB_OK);
                // m_strProfile has not been changed yet, so this puts the combo back to the
                // profile that was selected before.
                UpdateData(false);
                return;
            }
            anchor = StoredDateToQDate(date);
            // The anniversary in the current calendar year is proposed even if it is still to
            // come: for 3 November 1980, chosen in February 2024, the year starts on 3 November
            // 2024.
            if (anchor.isValid())
                start = HolidayAnniversary(anchor, QDate::currentDate().year());
            m_strProfile = chosen;
        }
    } else if (chosen == m_strAnyDate) {
        start = QDate::currentDate();
        m_strProfile = chosen;
    } else {
        FillCompanyYearCombo(years, chosen);
        CHolProfileYearSet current;
        // Proposes the profile's current year with its dates; if there is none, the name is
        // whatever the refilled list shows.
        if (current.OpenCurrentYear(chosen)) {
            m_strStartDate = QDateToStoredDate(current.m_start);
            m_strEndDate = QDateToStoredDate(current.m_end);
            m_strYear = current.m_YearNo;
        } else {
            m_strYear = years->currentText();
        }
        m_strProfile = chosen;
        SetDatesEditable(false);
        ShowYearList(true);
        UpdateData(false);
        return;
    }
    SetDatesEditable(true);
    // The personal year: from its first day to the day before the same date a year on.
    if (start.isValid()) {
        const QDate end = PersonalHolidayYearEnd(start, anchor);
        m_strStartDate = QDateToStoredDate(start);
        m_strEndDate = QDateToStoredDate(end);
        m_strYear = HolidayYearName(start, end);
    }
    ShowYearList(false);
    UpdateData(false);
}

void CEmpHolYearDlg::OnYearSelected()
{
    const QString year = GetDlgItem<QComboBox>(IDC_YEAR_LIST)->currentText();
    CHolProfileYearSet company;
    company.m_params = {m_strProfile, year};
    if (OpenSet(QStringLiteral("[v-holyear] where [v-holyear].Profile = ? and [v-holyear].YearNo = ?"), &company, CRecordset::forwardOnly, CRecordset::readOnly) &&
        !company.IsEOF()) {
        m_strStartDate = company.m_StartDate;
        m_strEndDate = company.m_EndDate;
        m_strYear = year;
    }
    // Also runs when the year was not found. m_strYear is unchanged then, and the list goes back
    // to it.
    UpdateData(false);
}

void CEmpHolYearDlg::OnCarryForwardChoice()
{
    m_nCarryForward = IsDlgButtonChecked(IDC_MAXIMUM_OF) ? 1 : 0;
    SetEditable(IDC_MAXIMUM, IDC_MAXIMUM_SPIN, IsDlgButtonChecked(IDC_MAXIMUM_OF));
}

QString CEmpHolYearDlg::StartShown() const
{
    QString stored;
    // Read from the field and not from m_strStartDate, which does not yet hold a date typed since
    // the last exchange.
    DisplayDateToStored(GetDlgItemText(IDC_START), stored);
    return stored;
}

// Decides whether the box may change, then records the choice in m_bClosed and
// m_bCloseStateChanged; nothing is stored until the save. Years close from the earliest on and
// reopen from the latest back, so closing needs the previous year closed and reopening needs the
// next one open.
void CEmpHolYearDlg::OnClosedBox()
{
    const bool ticked = IsDlgButtonChecked(IDC_CLOSED);
    if (ticked == m_bClosed)
        return;
    // The box has already changed by the time this handler runs, so every refusal has to put the
    // tick back to m_bClosed.
    const auto restore = [this] { CheckDlgButton(IDC_CLOSED, m_bClosed ? 1 : 0); };
    const auto empty = [this](int id) { return GetDlgItem<CMaskedEdit>(id)->GetInputChars().trimmed().isEmpty(); };
    if (empty(IDC_START) || empty(IDC_END)) {
        const QString message =
            m_strProfile == m_strAnyDate
                ? QStringLiteral("Start and End dates must be entered before a holiday year can be closed.")
            : m_strProfile == m_strBirthday
                ? QStringLiteral("This Profile cannot be used by this employee as their date of birth is blank.")
                : QStringLiteral("No current Holiday Year defined for this profile");
        AfxMessageBox(message, MB_OK);
        restore();
        return;
    }
    const QString start = StartShown();
    if (ticked) {
        if (!IsPreviousHolidayYearClosed(m_strProfile, start, EmpId())) {
            AfxMessageBox(QStringLiteral("This Holiday Year cannot be closed as an ealier one is still open."),
                          MB_OK);
            restore();
            return;
        }
        if (AfxMessageBox(QStringLiteral("Do you wish to close this Holiday Year?"),
                          MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
            restore();
            return;
        }
        m_bClosed = true;
        // Tells CheckYear to test for later closed years and to offer the next year. An unchanged
        // box skips both, so saving notes on a closed year does not carry its days forward again.
        m_bCloseStateChanged = true;
        // Only a year being closed passes days on, so this is the moment the choice between all
        // days and a maximum opens. The entitlement and brought-forward figures lock in turn, as
        // the remainder is worked out from them.
        EnableCarryForward(true);
        SetEditable(IDC_ENTITLEMENT, IDC_ENTITLEMENT_SPIN, false);
        SetEditable(IDC_BROUGHT_FORWARD, IDC_BROUGHT_FORWARD_SPIN, false);
        EnableDlgItem(IDC_PROFILE, false);
        SetEditable(IDC_YEAR, 0, false);
        if (m_strProfile == m_strAnyDate)
            SetDatesEditable(false);
        return;
    }
    if (!IsNextHolidayYearOpen(m_strProfile, start, EmpId())) {
        AfxMessageBox(QStringLiteral("This Holiday Year cannot be reopened as a later one is still closed."), MB_OK);
        restore();
        return;
    }
    if (AfxMessageBox(QStringLiteral("Do you wish to reopen this Holiday Year?"), MB_YESNO | MB_ICONEXCLAMATION) !=
        IDYES) {
        restore();
        return;
    }
    m_bClosed = false;
    // The change still counts, so CheckYear tests for later closed years, but with m_bClosed false
    // no next year is offered.
    m_bCloseStateChanged = true;
    EnableCarryForward(false);
    SetEditable(IDC_ENTITLEMENT, IDC_ENTITLEMENT_SPIN, true);
    SetEditable(IDC_BROUGHT_FORWARD, IDC_BROUGHT_FORWARD_SPIN, true);
}

namespace {

// Runs the dialog; when its save moved the employee to another profile, the record window
// reads its employee row again, or its next save would be refused as changed by another user.
bool RunFollowingProfile(CEmpHolYearSet* set, const char* mode)
{
    const long empid = CHistoryRecordDlg::EmpId();
    // Has to be read before the dialog runs, since a save may overwrite it; comparing afterwards
    // is how a move to another profile is noticed.
    const QString before = GetEmployeeHolidayProfile(empid);
    if (!RunRecordDialog<CEmpHolYearDlg>(set, mode))
        return false;
    if (CEmpDoc* doc = GetActiveEmpDoc(); doc && GetEmployeeHolidayProfile(empid) != before)
        doc->ReloadRows();
    return true;
}

} // namespace

bool AddEmployeeHolidayYear(CEmpHolYearSet* set)
{
    return RunFollowingProfile(set, "ADD");
}

bool EditEmployeeHolidayYear(CEmpHolYearSet* set)
{
    // The mode is compared as text, in ReloadAfterDesign for one, so its spelling must stay the
    // same.
    return RunFollowingProfile(set, "UPDATE");
}
