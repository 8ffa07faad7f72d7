/*
 * Works out and stores the first holiday year of a new employee. ApplyProfile is the centre: from
 * the combo's choice it derives the dates, then the name, then the days, and loads them into the
 * controls without losing what the user typed. It runs when the user picks a profile, and again
 * from OnSetActive when the page has no dates yet or when the employee's start date or birth date
 * no longer fits the year shown. PageToRecord later writes the members as they stand, so a
 * successful UpdateData(true) must have come first.
 */
#include "EmpPageInitialHoliday.h"

#include "AbsenceIds.h"
#include "CalendarDlg.h"
#include "DataExchange.h"
#include "DateFunctions.h"
#include "DialogBuilder.h"
#include "EmpDoc.h"
#include "EmpHolYearSet.h"
#include "EmpNameSet.h"
#include "Exchange.h"
#include "HolProfileYearSet.h"
#include "LookupCombo.h"
#include "HolidayYears.h"
#include "KybApp.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "Resources.h"
#include "SqlText.h"
#include "StandardExchange.h"
#include "TabSet.h"
#include "WaitCursor.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Compares the first ten characters of each value as a date and ignores the year: 15 March 1990
// matches 15 March 2025. A blank or invalid date matches nothing. Someone born on 29 February
// cannot match a year starting in 2025, so OnSetActive applies the profile again on each visit;
// unchanged dates then leave a typed name alone.
bool SameDayAndMonth(const QString& a, const QString& b)
{
    const QDate x = StoredDateToQDate(a.left(10));
    const QDate y = StoredDateToQDate(b.left(10));
    return x.isValid() && y.isValid() && x.month() == y.month() && x.day() == y.day();
}

} // namespace

CEmpPageInitialHoliday::CEmpPageInitialHoliday(QWidget* parent) : CBasePage(IDD, parent)
{
    m_bDesignable = false;
    SetCaption(QStringLiteral("Initial Holiday Details"));
    OnCommand(IDC_START_CAL, [this] { PickDate(this, GetDlgItem<QLineEdit>(IDC_START)); });
    OnCommand(IDC_END_CAL, [this] { PickDate(this, GetDlgItem<QLineEdit>(IDC_END)); });
}

QString CEmpPageInitialHoliday::EmployeeStartDate() const
{
    const CEmpDoc* doc = EmpDocOf(this);
    return doc ? doc->GetDateEmployed() : QString();
}

QString CEmpPageInitialHoliday::EmployeeBirthDate() const
{
    const CEmpDoc* doc = EmpDocOf(this);
    return doc ? doc->GetDateOfBirth() : QString();
}

double CEmpPageInitialHoliday::EmployeeHolidayDays() const
{
    // Zero, whether stored or for want of a document, makes ApplyProfile leave the days as they
    // are.
    const CEmpDoc* doc = EmpDocOf(this);
    return doc ? doc->GetHolidayDays() : 0;
}

bool CEmpPageInitialHoliday::OnInitDialog()
{
    CWaitCursor wait;
    for (int id : {IDC_START, IDC_END})
        GetDlgItem<CMaskedEdit>(id)->SetMask(LoadResString(IDS_DATE_MASK));
    CBasePage::OnInitDialog();
    auto* profiles = GetDlgItem<QComboBox>(IDC_PROFILE);
    // Only the company profiles with a year under way are offered.
    const QString today = StoredDateToSql(QDateToStoredDate(Today()));
    // Both ends count: a year from 1 January to 31 December is offered on either of those days. If
    // the read fails, the combo still gets the three personal profiles below.
    CTabSet companies;
    if (OpenSet(QStringLiteral("SELECT [vHolYearProfiles].keyfield FROM [vHolYearProfiles] INNER JOIN [v-holyear] ON "
                               "[v-holyear].Profile = [vHolYearProfiles].keyfield WHERE [v-holyear].StartDate <= %1 "
                               "AND [v-holyear].EndDate >= %1")
                    .arg(today),
                &companies, CRecordset::forwardOnly, CRecordset::readOnly))
        for (; !companies.IsEOF(); companies.MoveNext())
            ComboAddString(profiles, companies.m_keyfield);
    // Each text goes in at position 0 and pushes the earlier ones down, so the final order is any
    // date, birthday, start date, then the company profiles. ApplyProfile relies on entry 0 being
    // any date, the one choice that needs no date from the employee.
    for (int id : {IDS_START_DATE, IDS_BIRTHDAY, IDS_ANY_DATE})
        profiles->insertItem(0, LoadResString(id));
    profiles->setCurrentIndex(0);
    NoteCodeList(profiles, QStringLiteral("vHolYearProfiles"));
    BindCodeColumn(profiles, QStringLiteral("e-holyear"), QStringLiteral("Profile"));
    connect(profiles, &QComboBox::activated, this, [this] { ApplyProfile(); });
    m_bInitialised = true;
    return true;
}

void CEmpPageInitialHoliday::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_YEAR, m_strYear);
    DDV_MaxChars(pDX, m_strYear, 50);
    DDX_Text(pDX, IDC_END, m_strEnd);
    DDV_MaxChars(pDX, m_strEnd, 10);
    DDX_Text(pDX, IDC_START, m_strStart);
    DDV_MaxChars(pDX, m_strStart, 10);
    DDX_Text(pDX, IDC_DAYS, m_dDays);
    DDV_MinMaxDouble(pDX, m_dDays, 0, 365);
    DDX_Text(pDX, IDC_NOTES, m_strNotes);
    // The masked exchange works on the same controls and members as the plain DDX_Text calls above
    // and must follow them to have the last word. The range check comes after both dates have been
    // checked singly.
    DDX_MaskDate(pDX, IDC_START, m_strStart, QStringLiteral("Invalid date."), true, true);
    DDX_MaskDate(pDX, IDC_END, m_strEnd, QStringLiteral("Invalid date."), true, true);
    DDV_DateRange(pDX, IDC_START, IDC_END, QStringLiteral("Invalid date range."));
    DDX_ComboCode(pDX, IDC_PROFILE, m_strProfile);
    DDV_Required(pDX, IDC_YEAR, QStringLiteral("A Holiday Year name must be entered."));
}

void CEmpPageInitialHoliday::ShowDates(const QDate& start, const QDate& end)
{
    m_strStart = QDateToStoredDate(start);
    m_strEnd = QDateToStoredDate(end);
}

QString CEmpPageInitialHoliday::YearName(bool company) const
{
    // A company year takes the stored name only if both its dates match exactly. Otherwise, as for
    // a personal profile, the name is made from the dates, and it is empty when either date is
    // invalid.
    if (company) {
        CHolProfileYearSet year;
        year.m_params = {m_strProfile};
        if (OpenSet(QStringLiteral("[v-holyear] where [v-holyear].Profile = ? and [v-holyear].startdate = %1 and "
                                   "[v-holyear].enddate = %2")
                        .arg(StoredDateToSql(m_strStart), StoredDateToSql(m_strEnd)),
                    &year, CRecordset::forwardOnly, CRecordset::readOnly) &&
            !year.IsEOF())
            return year.m_YearNo;
    }
    const QDate start = StoredDateToQDate(m_strStart);
    const QDate end = StoredDateToQDate(m_strEnd);
    return start.isValid() && end.isValid() ? HolidayYearName(start, end) : QString();
}

void CEmpPageInitialHoliday::ApplyProfile()
{
    auto* profiles = GetDlgItem<QComboBox>(IDC_PROFILE);
    const QString chosen = profiles->currentText();
    const QString birthday = LoadResString(IDS_BIRTHDAY);
    const QString anyDate = LoadResString(IDS_ANY_DATE);
    const QString startDate = LoadResString(IDS_START_DATE);
    const QDate today = Today();
    QDate start;
    // The birthday or the start of employment the year is dated from: an anchor on
    // 29 February ends a year on 28 February only when the next year has no leap day.
    QDate anchor;
    if (chosen == birthday) {
        const QDate born = StoredDateToQDate(EmployeeBirthDate().left(10));
        if (!born.isValid()) {
            AfxMessageBox(QStringLiteral("The Birthday Profile cannot be used by this employee as their date of birth "
                                         "is blank."),
                          MB_OK);
            // If another profile was applied before, the combo just goes back to it and the page
            // stays unchanged. If that profile is not in the list, as on the first choice when
            // m_strProfile is empty, entry 0 is selected and applied. The other branch serves a
            // birthday profile already in use whose birth date has since been blanked. The nested
            // call ends there, because entry 0 is any date and never comes back to this check.
            if (m_strProfile != birthday) {
                const int previous = profiles->findText(m_strProfile, Qt::MatchExactly | Qt::MatchCaseSensitive);
                profiles->setCurrentIndex(qMax(0, previous));
                if (previous < 0)
                    ApplyProfile();
            } else {
                profiles->setCurrentIndex(0);
                ApplyProfile();
            }
            return;
        }
        anchor = born;
        start = HolidayAnniversary(born, today.year());
    } else if (chosen == startDate) {
        const QDate joined = StoredDateToQDate(EmployeeStartDate().left(10));
        if (joined.isValid()) {
            anchor = joined;
            start = HolidayAnniversary(joined, today.year());
        }
    } else if (chosen == anyDate) {
        start = today;
    }
    // What the user typed is in the controls, not yet in the members: it is put back after
    // the controls are loaded unless this choice works it out anew.
    const QString typedYear = GetDlgItemText(IDC_YEAR);
    const QString typedDays = GetDlgItemText(IDC_DAYS);
    const QString typedNotes = GetDlgItemText(IDC_NOTES);
    const QString previousStart = m_strStart;
    const QString previousEnd = m_strEnd;
    const bool personal = IsPersonalHolidayProfile(chosen);
    if (personal) {
        // With the start date profile and no valid start date, start is still null here: both
        // dates are passed on as null and YearName then gives an empty name.
        ShowDates(start, start.isValid() ? PersonalHolidayYearEnd(start, anchor) : QDate());
    } else {
        CHolProfileYearSet year;
        if (year.OpenCurrentYear(chosen))
            ShowDates(year.m_start, year.m_end);
    }

    const bool datesEditable = chosen == anyDate;
    for (int id : {IDC_START, IDC_END})
        if (auto* edit = GetDlgItem<QLineEdit>(id))
            edit->setReadOnly(!datesEditable);
    EnableDlgItem(IDC_START_CAL, datesEditable);
    EnableDlgItem(IDC_END_CAL, datesEditable);
    if (auto* name = GetDlgItem<QLineEdit>(IDC_YEAR))
        name->setReadOnly(!personal);

    // Has to be worked out before m_strProfile is overwritten. YearName below in turn needs the
    // new m_strProfile and the new dates.
    const bool changed = chosen != m_strProfile;
    m_strProfile = chosen;
    // The same profile on the same dates keeps a name the user gave the year.
    const bool renamed = changed || typedYear.isEmpty() || m_strStart != previousStart || m_strEnd != previousEnd;
    if (renamed)
        m_strYear = YearName(!personal);
    bool daysWorkedOut = false;
    // Days are worked out only for a newly chosen profile; a year that merely moved keeps the days
    // typed. The share is reckoned from today for the birthday profile, from the year's own start
    // for the other personal ones, and from the employee's start date for a company profile.
    // Without a valid reference date or annual days nothing is worked out.
    if (changed) {
        const double annual = EmployeeHolidayDays();
        const QDate reference = chosen == birthday ? today
                                : personal         ? StoredDateToQDate(m_strStart)
                                                   : StoredDateToQDate(EmployeeStartDate().left(10));
        double days = 0;
        if (reference.isValid() && annual != 0) {
            const bool ok = personal ? ProRataEntitlementInYear(reference, days, annual, StoredDateToQDate(m_strStart),
                                                                StoredDateToQDate(m_strEnd))
                                     : ProRataEntitlement(reference, days, annual, chosen);
            if (ok) {
                m_dDays = days;
                daysWorkedOut = true;
            }
        }
    }
    // This loads every member into its control and so overwrites typed text. If 12.5 days were
    // typed while m_dDays is still 0, the control briefly shows 0 and then gets 12.5 back, unless
    // new days were worked out.
    UpdateData(false);
    if (!m_bInitialised)
        return;
    if (!renamed)
        SetDlgItemText(IDC_YEAR, typedYear);
    if (!daysWorkedOut)
        SetDlgItemText(IDC_DAYS, typedDays);
    SetDlgItemText(IDC_NOTES, typedNotes);
}

bool CEmpPageInitialHoliday::OnSetActive()
{
    const bool result = CBasePage::OnSetActive();
    const QString chosen = GetDlgItem<QComboBox>(IDC_PROFILE)->currentText();
    // A start date or date of birth changed on another page moves the year.
    if ((m_strStart.isEmpty() && m_strEnd.isEmpty()) ||
        (chosen == LoadResString(IDS_START_DATE) && !SameDayAndMonth(m_strStart, EmployeeStartDate())) ||
        (chosen == LoadResString(IDS_BIRTHDAY) && !SameDayAndMonth(m_strStart, EmployeeBirthDate())))
        ApplyProfile();
    return result;
}

void CEmpPageInitialHoliday::PageToRecord()
{
    CEmpDoc* doc = EmpDocOf(this);
    if (!doc || !doc->IsNew())
        return;
    const long empid = doc->m_nEmpID;
    CDatabase* db = CKybApp::instance()->GetDatabase(false);
    CEmpNameSet existing(db);
    // The year is added only while the employee has no stored row, so this must run before the
    // employee himself is inserted; afterwards the check would find him and skip the year. His
    // profile is set in either case.
    existing.Open(CRecordset::forwardOnly, QStringLiteral("[Employee] WHERE [Employee].empid = %1").arg(empid),
                  CRecordset::readOnly);
    // A set that cannot be opened throws, so that the window's save stops and rolls back.
    if (existing.IsEOF()) {
        CEmpHolYearSet year(db);
        // The condition is there to open a set without existing years, as it is needed only for
        // AddNew.
        year.Open(CRecordset::dynaset, QStringLiteral("[e-holyear] WHERE [e-holyear].[empid] IS NULL"));
        year.AddNew();
        year.m_empid = empid;
        year.m_Profile = m_strProfile;
        year.m_YearNo = m_strYear;
        year.m_Entitlement = m_dDays;
        year.m_PrevYear = 0;
        year.m_Notes = m_strNotes;
        year.m_Open = true;
        // Only a personal year carries its own dates; those of a company year are kept with the
        // profile in [v-holyear].
        if (IsPersonalHolidayProfile(m_strProfile)) {
            year.m_StartDate = m_strStart;
            year.m_EndDate = m_strEnd;
        }
        year.Update();
    }
    doc->m_empSet.m_HolProfile = m_strProfile;
}
