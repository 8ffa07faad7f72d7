/*
 * Adds a holiday year to a company profile. Choosing a profile proposes dates that follow its
 * latest stored year, and DoDataExchange refuses a missing or duplicate name and dates that
 * overlap another year of the same profile. OnOK runs those checks twice, once before the save and
 * once inside it with the profile held, so that the answer still holds when the record is written.
 */
#include "HolProfileYearDlg.h"

#include "AbsenceIds.h"
#include "CalendarDlg.h"
#include "CodeReferences.h"
#include "DataExchange.h"
#include "DateFunctions.h"
#include "Exchange.h"
#include "HolProfileYearSet.h"
#include "HolidayYears.h"
#include "LookupCombo.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "RecordHold.h"
#include "Resources.h"
#include "SqlText.h"
#include "StandardExchange.h"
#include "TabSet.h"

#include <QLineEdit>

CHolProfileYearDlg::CHolProfileYearDlg(QWidget* parent) : CDialog(IDD, parent)
{
    OnCommand(IDC_START_CALENDAR, [this] { OnCalendar(IDC_START); });
    OnCommand(IDC_END_CALENDAR, [this] { OnCalendar(IDC_END); });
}

bool CHolProfileYearDlg::OnInitDialog()
{
    for (int id : {IDC_START, IDC_END})
        GetDlgItem<CMaskedEdit>(id)->SetMask(LoadResString(IDS_DATE_MASK));
    CDialog::OnInitDialog();
    auto* profiles = GetDlgItem<CLookupCombo>(IDC_PROFILE);
    CTabSet codes;
    profiles->FillFromRecordset(codes, &codes.m_keyfield, 0, QStringLiteral("[vHolYearProfiles]"), false, true);
    BindCodeColumn(profiles, QStringLiteral("v-holyear"), QStringLiteral("Profile"));
    // Connected after the combo is filled, so that filling it does not set off a read; the direct
    // call below makes the first proposal. Unlike activated, this signal also fires when code
    // changes the selection.
    connect(profiles, &QComboBox::currentIndexChanged, this, [this] { OnProfileChanged(); });
    OnProfileChanged();
    return true;
}

void CHolProfileYearDlg::OnProfileChanged()
{
    const QString profile = GetDlgItem<QComboBox>(IDC_PROFILE)->currentText();
    CHolProfileYearSet latest;
    // Today is the fallback start for a profile without years, or when the latest one has an
    // invalid date or cannot be read. Every change of profile replaces the dates in both controls,
    // including typed ones.
    QDate start = QDate::currentDate();
    QDate end = PersonalHolidayYearEnd(start);
    latest.m_params = {profile};
    // Sorting by start date, latest first, means only the first row is needed: with years starting
    // in 2023 and 2024 stored, the one from 2024 is continued.
    if (OpenSet(QStringLiteral("[v-holyear] where [v-holyear].Profile = ? order by [v-holyear].StartDate desc"), &latest, CRecordset::forwardOnly, CRecordset::readOnly) &&
        !latest.IsEOF()) {
        const QDate lastStart = StoredDateToQDate(latest.m_StartDate);
        const QDate lastEnd = StoredDateToQDate(latest.m_EndDate);
        if (lastStart.isValid() && lastEnd.isValid()) {
            start = NextHolidayYearStart(lastEnd);
            end = PersonalHolidayYearEnd(start, lastStart);
        }
    }
    SetDlgItemText(IDC_START, StoredDateToDisplay(QDateToStoredDate(start)));
    SetDlgItemText(IDC_END, StoredDateToDisplay(QDateToStoredDate(end)));
}

void CHolProfileYearDlg::OnCalendar(int edit)
{
    CCalendarDlg calendar(this);
    calendar.SetTargetEdit(GetDlgItem<QLineEdit>(edit), true);
    calendar.DoModal();
}

void CHolProfileYearDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_ComboCode(pDX, IDC_PROFILE, m_strProfile);
    DDX_Text(pDX, IDC_YEAR, m_strYear);
    DDV_MaxChars(pDX, m_strYear, 50);
    if (pDX->m_bSaveAndValidate) {
        // The checks below count on Fail not returning: each assumes the earlier ones passed, and
        // the one on same would otherwise ask a set that was not opened.
        const auto refuse = [pDX](int control, const QString& message, unsigned icon) {
            AfxMessageBox(message, MB_OK | icon);
            pDX->PrepareCtrl(control);
            pDX->Fail();
        };
        if (GetDlgItem<QComboBox>(IDC_PROFILE)->count() == 0)
            refuse(IDC_PROFILE,
                   QStringLiteral("A holiday year profile must be defined using the Holiday Year Profiles maintenance."),
                   0);
        DDV_Required(pDX, IDC_YEAR, QStringLiteral("Holiday year must be entered."));
        DDV_NoInvalidChars(pDX, IDC_YEAR, m_strYear, IDS_INVALID_CODE_CHARS);
        CHolProfileYearSet same;
        // The search covers this profile only, so different profiles may use the same year name.
        same.m_params = {m_strProfile, m_strYear};
        if (!OpenSet(QStringLiteral("[v-holyear] where [v-holyear].Profile = ? and [v-holyear].YearNo = ?"), &same, CRecordset::forwardOnly, CRecordset::readOnly)) {
            pDX->PrepareCtrl(IDC_YEAR);
            pDX->Fail();
        }
        if (!same.IsEOF())
            refuse(IDC_YEAR, QStringLiteral("A holiday year with this name already exists for this profile."), 0);
    }
    DDX_MaskDate(pDX, IDC_START, m_strStartDate, QStringLiteral("Invalid date."), true, true);
    DDX_MaskDate(pDX, IDC_END, m_strEndDate, QStringLiteral("Invalid date."), true, true);
    if (!pDX->m_bSaveAndValidate)
        return;
    DDV_DateRange(pDX, IDC_START, IDC_END, QStringLiteral("Invalid date range."));
    const QString start = StoredDateToSql(m_strStartDate);
    // Needs start not after end, hence the range check first. The first condition finds years that
    // begin within the new one, the second those already running on its first day. For a new year
    // from 1 April 2025 to 31 March 2026, a stored one from 1 January 2026 meets the first and one
    // covering all of 2025 the second. A year ending on 31 March 2025 meets neither, but one
    // ending on 1 April 2025 is refused because both ends count.
    CHolProfileYearSet overlapping;
    overlapping.m_params = {m_strProfile};
    const bool read = OpenSet(QStringLiteral("[v-holyear] where [v-holyear].Profile = ? and "
                                             "(([v-holyear].startdate >= %1 and [v-holyear].startdate <= %2) OR "
                                             "([v-holyear].startdate <= %1 and [v-holyear].enddate >= %1))")
                                  .arg(start, StoredDateToSql(m_strEndDate)),
                              &overlapping, CRecordset::forwardOnly, CRecordset::readOnly);
    // A year whose neighbours cannot be read is not added: it might overlap one of them.
    if (!read || !overlapping.IsEOF()) {
        if (read)
            AfxMessageBox(QStringLiteral("Holiday year within this date range already exists for this profile."),
                          MB_OK | MB_ICONEXCLAMATION);
        pDX->PrepareCtrl(IDC_START);
        pDX->Fail();
    }
}

void CHolProfileYearDlg::OnOK()
{
    // The first pass refuses ordinary mistakes before the profile is held, and fills m_strProfile,
    // which hold needs.
    if (!UpdateData(true))
        return;
    CHolProfileYearSet set;
    if (!OpenSet(QStringLiteral("[v-holyear] where [v-holyear].Profile IS NULL"), &set))
        return;
    // The profile is held before anything is read (on SQLite the write lock, so that another
    // user's save meanwhile is waited for rather than met as a busy database at the insert);
    // the name and the dates are then checked again against the years stored, another user's
    // year of the profile added meanwhile among them, and a refusal is shown once the
    // transaction is over. What was typed stays.
    const auto hold = [this, &set] {
        // Uses the set's own database, so the set must be open by now and the hold lies on the
        // connection that does the insert.
        return HoldRecordForSave(*set.m_pDatabase, QStringLiteral("[vHolYearProfiles]"), QStringLiteral("[keyfield]"),
                                 m_strProfile, CodeDeletedMessage(QStringLiteral("holiday year profile")));
    };
    const bool saved = set.SaveRecord(QStringLiteral("ADD"), [this, &set] {
        if (!UpdateData(true))
            return false;
        // Copied only after the second check, so the record gets exactly the values that passed
        // it; returning false above leaves the record unfilled.
        set.m_Profile = m_strProfile;
        set.m_YearNo = m_strYear;
        set.m_StartDate = m_strStartDate;
        set.m_EndDate = m_strEndDate;
        return true;
    }, hold);
    // The dialog closes only after a successful save; otherwise it stays open for another try.
    if (saved)
        EndDialog(IDOK);
}
