/*
 * Edits the main personal details of an employee. Values pass from the record, or from an
 * applicant, into the page's members and by LoadControls into the controls; a save runs the other
 * way, with Exchange checking the controls into the members and PageToRecord copying those to the
 * document's row. The handlers keep dependent fields in step: Known As with the forename, sex with
 * the title, IDC_REGDISNO with the disabled box and the age with the date of birth.
 * ApplyPageRestrictions decides what is shown.
 */
#include "EmpPage1.h"

#include "BaseSet.h"
#include "Control.h"
#include "DBException.h"
#include "DataExchange.h"
#include "DateFunctions.h"
#include "EmpDoc.h"
#include "EmpView.h"
#include "EmployeeHold.h"
#include "Exchange.h"
#include "FrameworkStrings.h"
#include "KybApp.h"
#include "LookupCombo.h"
#include "MessageBox.h"
#include "ProfileSet.h"
#include "SpinButtonCtrl.h"
#include "StandardExchange.h"
#include "TitleSex.h"
#include "TotalSets.h"
#include "VRApplicant.h"

#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QLineEdit>
#include <algorithm>

namespace {

// Both the spin button's range and the check in Exchange use this limit, so arrows and typing
// accept the same numbers.
constexpr int kMaxDependants = 20;
// Nine digits stay below 2147483647, so the id also fits a 32-bit long.
constexpr long kMaxEmpId = 999999999;

// The controls the restricted layout keeps: the left group, the labels of the number and
// names, and the three edits.
constexpr int kRestrictedShown[] = {
    CEmpPage1::IDC_LEFT_GROUP, 1273, 1274, 1275, CEmpPage1::IDC_EMPID, CEmpPage1::IDC_SURNAME,
    CEmpPage1::IDC_FORENAME};
// The controls the full layout shows again after a restricted one.
constexpr int kFullShown[] = {CEmpPage1::IDC_RIGHT_GROUP,
                              1222,
                              1223,
                              1224,
                              1225,
                              1226,
                              1227,
                              1228,
                              1229,
                              1230,
                              1231,
                              CEmpPage1::IDC_MARITAL,
                              CEmpPage1::IDC_DEPENDANTS,
                              CEmpPage1::IDC_NATIONALITY,
                              CEmpPage1::IDC_ETHNIC,
                              CEmpPage1::IDC_RELIGION,
                              CEmpPage1::IDC_DISABLED,
                              CEmpPage1::IDC_REGDISNO,
                              CEmpPage1::IDC_DEPENDANTS_SPIN,
                              CEmpPage1::IDC_OTHER_NAMES,
                              CEmpPage1::IDC_TITLE,
                              CEmpPage1::IDC_DOB,
                              CEmpPage1::IDC_NINO,
                              CEmpPage1::IDC_MALE,
                              CEmpPage1::IDC_FEMALE,
                              CEmpPage1::IDC_DOB_CAL};

// Whether the payroll interface's copy of the employees holds the id; true also when it
// cannot be read (the error has been shown), so an id is never given twice unseen.
bool payrollCopyHolds(long empid)
{
    CLongTotalSet set;
    if (!OpenSet(
            QStringLiteral("SELECT COUNT(*) AS [Total] FROM [PIEmployee] WHERE [PIEmployee].[empid] = %1")
                .arg(empid),
            &set, CRecordset::forwardOnly, CRecordset::readOnly))
        return true;
    return !set.IsEOF() && set.m_Total > 0;
}

// Whether the id was a deleted employee's; true also when it cannot be read (the error has
// been shown), as above. The save asks again under its hold of the ids.
bool typedIdWasDeleted(long empid)
{
    CKybApp* app = CKybApp::instance();
    if (!app)
        return false;
    try {
        return EmployeeIdWasDeleted(*app->GetDatabase(false), empid);
    } catch (const CDBException& e) {
        AfxMessageBox(e.m_strError, MB_OK | MB_ICONEXCLAMATION);
        return true;
    }
}

} // namespace

CEmpPage1::CEmpPage1(QWidget* parent) : CEmpDetailPage(IDD, EmpPage::Main, parent) {}

bool CEmpPage1::OnInitDialog()
{
    SetMask(IDC_DOB, IDS_DATE_MASK);
    CEmpDetailPage::OnInitDialog();
    LoadControls();
    if (auto* spin = GetDlgItem<CSpinButtonCtrl>(IDC_DEPENDANTS_SPIN))
        spin->setRange(0, kMaxDependants);
    FillLookup(IDC_TITLE, QStringLiteral("[v-title]"), QStringLiteral("Title"));
    FillLookup(IDC_MARITAL, QStringLiteral("[v-status]"), QStringLiteral("Status"));
    FillLookup(IDC_NATIONALITY, QStringLiteral("[v-nationality]"), QStringLiteral("nationality"));
    FillLookup(IDC_ETHNIC, QStringLiteral("[v-ethnic]"), QStringLiteral("ethnic"));
    FillLookup(IDC_RELIGION, QStringLiteral("[v-religion]"), QStringLiteral("religion"));
    // The lists are filled after the first load: their codes are selected now.
    LoadControls();

    FollowDisabled();
    if (!IsNewEmployee()) {
        // Rows are looked up by this number, so it can be typed only while the employee is new.
        if (auto* id = GetDlgItem<QLineEdit>(IDC_EMPID))
            id->setReadOnly(true);
        ApplyReadOnlyRight();
    }

    WatchChanges({IDC_SURNAME, IDC_OTHER_NAMES, IDC_KNOWN_AS, IDC_DOB, IDC_NINO, IDC_DEPENDANTS, IDC_REGDISNO,
                  IDC_MARITAL, IDC_NATIONALITY, IDC_ETHNIC, IDC_RELIGION, IDC_FORENAME, IDC_TITLE});
    connect(GetDlgItem<QLineEdit>(IDC_FORENAME), &QLineEdit::textChanged, this,
            &CEmpPage1::OnForenameChanged);
    connect(GetDlgItem<QComboBox>(IDC_TITLE), &QComboBox::currentIndexChanged, this,
            &CEmpPage1::OnTitleChanged);
    // Buttons are passed over by WatchChanges, so the sex buttons mark the record here, as the
    // disabled box does in its own handler.
    OnCommand(IDC_MALE, [this] { MarkChanged(); });
    OnCommand(IDC_FEMALE, [this] { MarkChanged(); });
    OnCommand(IDC_DISABLED, &CEmpPage1::OnDisabledClicked);
    // The picker can change the date without the edit losing the focus, so the age is worked out
    // again once it has closed.
    AddCalendar(IDC_DOB_CAL, IDC_DOB, [this] { RefreshAge(); });
    GetDlgItem(IDC_DOB)->installEventFilter(this);
    ApplyPageRestrictions();
    // Set last: until now MarkChanged marks nothing, and ReloadAfterDesign leaves the layout to
    // this method.
    m_bInitialised = true;
    return true;
}

void CEmpPage1::LoadControls()
{
    UpdateData(false);
    // RefreshAge reads the date from its control, so it must come after UpdateData has filled it.
    RefreshAge();
    // A record or an applicant loaded later may be ticked as disabled: the number can then
    // be typed.
    FollowDisabled();
}

void CEmpPage1::FollowDisabled()
{
    EnableWithCheck(IDC_DISABLED, {IDC_REGDISNO});
}

bool CEmpPage1::OnSetActive()
{
    RefreshAge();
    return CEmpDetailPage::OnSetActive();
}

void CEmpPage1::Exchange(CDataExchange* pDX)
{
    const bool saving = pDX->m_bSaveAndValidate;
    // The typed text goes through a copy for the length check; m_strDob itself is exchanged by
    // DDX_MaskDate further down.
    QString dobText = m_strDob;
    DDX_Text(pDX, IDC_DOB, dobText);
    DDV_MaxChars(pDX, dobText, 10);
    DDX_Text(pDX, IDC_OTHER_NAMES, m_strMiddleNames);
    DDV_MaxChars(pDX, m_strMiddleNames, 20);
    DDX_Text(pDX, IDC_NINO, m_strNIno);
    DDV_MaxChars(pDX, m_strNIno, 20);
    DDX_Text(pDX, IDC_DEPENDANTS, m_nNochild);
    DDV_MinMaxInt(pDX, m_nNochild, 0, kMaxDependants);
    DDX_Text(pDX, IDC_REGDISNO, m_strRegDisNo);
    DDV_MaxChars(pDX, m_strRegDisNo, 15);
    DDX_Text(pDX, IDC_EMPID, m_nEmpID);
    // 0 is accepted and means that no number was typed, which for a new employee skips the two id
    // checks below.
    DDV_MinMaxLong(pDX, m_nEmpID, 0, kMaxEmpId);
    DDX_Text(pDX, IDC_SURNAME, m_strSurname);
    DDV_MaxChars(pDX, m_strSurname, 20);
    DDX_Text(pDX, IDC_FORENAME, m_strFirstname);
    DDV_MaxChars(pDX, m_strFirstname, 15);
    DDV_Required(pDX, IDC_SURNAME, QStringLiteral("Surname must be entered."));
    DDV_Required(pDX, IDC_FORENAME, QStringLiteral("Forename must be entered."));
    DDX_ComboCode(pDX, IDC_MARITAL, m_strStatus);
    DDX_ComboCode(pDX, IDC_TITLE, m_strTitle);
    DDX_ComboCode(pDX, IDC_RELIGION, m_strReligion);
    DDX_ComboCode(pDX, IDC_NATIONALITY, m_strNationality);
    DDX_ComboCode(pDX, IDC_ETHNIC, m_strEthnic);
    DDX_CheckBox(pDX, IDC_DISABLED, m_bDisabled);
    DDX_MaskDate(pDX, IDC_DOB, m_strDob, QStringLiteral("Invalid date."), false, true);
    DDX_RadioPair(pDX, IDC_MALE, IDC_FEMALE, m_bSex);
    DDV_NINumber(pDX, IDC_NINO, QStringLiteral("NI number must be entered in the format, AANNNNNNA."));
    DDX_Text(pDX, IDC_KNOWN_AS, m_strKnownAs);
    DDV_MaxChars(pDX, m_strKnownAs, 50);

    if (saving) {
        if (IsNewEmployee() && m_nEmpID != 0 && payrollCopyHolds(m_nEmpID)) {
            pDX->PrepareEditCtrl(IDC_EMPID);
            AfxMessageBox(
                QStringLiteral("The employee ID is in use by the Payroll export. Please select another ID."),
                MB_OK | MB_ICONEXCLAMATION);
            pDX->Fail();
        }
        if (IsNewEmployee() && m_nEmpID != 0 && typedIdWasDeleted(m_nEmpID)) {
            pDX->PrepareEditCtrl(IDC_EMPID);
            AfxMessageBox(DeletedEmployeeIdMessage(), MB_OK | MB_ICONEXCLAMATION);
            pDX->Fail();
        }
        const QDate dob = StoredDateToQDate(m_strDob);
        if (dob.isValid()) {
            // The first moment of the birth date is compared with the present one, so today's date
            // passes at any hour and tomorrow's is refused.
            if (dob.startOfDay() > QDateTime::currentDateTime()) {
                pDX->PrepareEditCtrl(IDC_DOB);
                AfxMessageBox(QStringLiteral("Invalid DOB."));
                pDX->Fail();
            }
            int years = 0, months = 0, days = 0;
            // The flag is tested first, so after one warning the age is not worked out again. 15
            // years, 11 months and 30 days warns, 16 years, 0 months and 0 days does not; the save
            // goes on in both cases.
            if (!m_bUnder16Warned && DateDifference(dob, QDate::currentDate(), years, months, days) &&
                years < 16) {
                m_bUnder16Warned = true;
                AfxMessageBox(
                    QStringLiteral("Employee is not 16 years of age. Employee is %1 Year(s), %2 Month(s) "
                                   "and %3 Day(s) old.")
                        .arg(years)
                        .arg(months)
                        .arg(days));
            }
        }
        if (m_strSurname.startsWith(QLatin1Char('#'))) {
            pDX->PrepareEditCtrl(IDC_SURNAME);
            AfxMessageBox(QStringLiteral("Invalid surname."), MB_OK | MB_ICONEXCLAMATION);
            pDX->Fail();
        }
    }
    ExchangeDesignedFields(pDX, true);
}

// Copies the members, not the controls, so a saving exchange must have filled them beforehand.
void CEmpPage1::PageToRecord()
{
    CEmpDoc* doc = Doc();
    if (!doc)
        return;
    CEmpSet& e = doc->m_empSet;
    // Trimmed in the members too, so that EmpValueOf gives the same names as the record.
    m_strSurname = m_strSurname.trimmed();
    m_strFirstname = m_strFirstname.trimmed();
    e.m_empid = m_nEmpID;
    e.m_Surname = m_strSurname;
    e.m_Firstname = m_strFirstname;
    e.m_Middle_Names = m_strMiddleNames;
    e.m_status = m_strStatus;
    e.m_title = m_strTitle;
    e.m_religion = m_strReligion;
    e.m_nationality = m_strNationality;
    e.m_ethnic = m_strEthnic;
    e.m_disabled = m_bDisabled;
    // Unticking the box drops the number from the record: with "123" still in the edit an empty
    // text is stored, while the page's member keeps "123".
    e.m_regdisno = m_bDisabled ? m_strRegDisNo : QString();
    e.m_NIno = m_strNIno;
    e.m_Nochild = m_nNochild;
    e.m_dob = m_strDob;
    e.m_sex = m_bSex;
    e.m_KnownAs = m_strKnownAs;
}

void CEmpPage1::RecordToPage(CDocument* document)
{
    const CEmpSet& e = static_cast<CEmpDoc*>(document)->m_empSet;
    m_nEmpID = e.m_empid;
    m_strSurname = e.m_Surname;
    m_strFirstname = e.m_Firstname;
    // Set here because OnForenameChanged ignores loading; a text kept from the previous record
    // would stop Known As from following.
    m_strRememberedForename = e.m_Firstname;
    m_strMiddleNames = e.m_Middle_Names;
    m_strStatus = e.m_status;
    m_strTitle = e.m_title;
    m_strReligion = e.m_religion;
    m_strNationality = e.m_nationality;
    m_strEthnic = e.m_ethnic;
    m_bDisabled = e.m_disabled;
    m_strRegDisNo = e.m_regdisno;
    m_strNIno = e.m_NIno;
    m_nNochild = e.m_Nochild;
    m_strDob = e.m_dob;
    m_bSex = e.m_sex;
    m_strKnownAs = e.m_KnownAs;
    // Before the window exists the members simply wait: OnInitDialog loads them into the controls.
    if (IsCreated())
        LoadControls();
}

// Takes over what an applicant has in common with the page. The employee's number, NI number,
// dependants, religion and m_strRegDisNo are not touched and keep what the page held.
void CEmpPage1::CopyFromApplicant(const CVRApplicant& applicant, const CVRVacancy&)
{
    m_strSurname = applicant.Surname;
    m_strFirstname = applicant.Forename;
    m_strRememberedForename = applicant.Forename;
    m_strMiddleNames = applicant.OtherNames;
    m_strTitle = applicant.Title;
    m_strStatus = applicant.MaritalStatus;
    m_strNationality = applicant.Nationality;
    m_strEthnic = applicant.EthnicOrigin;
    m_bDisabled = applicant.Disabled;
    m_bSex = applicant.Sex;
    m_strDob = applicant.DateOfBirth;
    m_strKnownAs = applicant.KnownAs;
    if (IsCreated())
        LoadControls();
}

QVariant CEmpPage1::EmpValueOf(EmpValue value) const
{
    switch (value) {
    case EmpValue::EmployeeId:
        // QVariant has no constructor for long, so the cast picks the 64-bit one.
        return qlonglong(m_nEmpID);
    case EmpValue::Title:
        return m_strTitle;
    case EmpValue::Surname:
        return m_strSurname;
    case EmpValue::Firstname:
        return m_strFirstname;
    case EmpValue::DateOfBirth:
        return m_strDob;
    default:
        return {};
    }
}

void CEmpPage1::SetEmployeeId(long empid)
{
    // Changes the member alone; the edit shows it at the next load. MarkChanged compares this
    // member with the document's number, so edits count once the two agree.
    m_nEmpID = empid;
}

void CEmpPage1::MarkChanged()
{
    // Only the window's own employee: the page of a new one holds 0 until it is saved.
    const CEmpDoc* doc = Doc();
    if (doc && doc->m_nEmpID == m_nEmpID)
        CEmpDetailPage::MarkChanged();
}

void CEmpPage1::ReloadAfterDesign()
{
    if (m_bInitialised)
        ApplyPageRestrictions();
}

bool CEmpPage1::IsRestrictedLayout() const
{
    // A new employee is entered in full whatever the rights.
    if (IsNewEmployee())
        return false;
    const CKybApp* app = CKybApp::instance();
    const CProfileSet* profile = app ? app->GetUserProfile() : nullptr;
    // An m_Total of 1 restricts the page whatever its own right. Failing that, a right of 1 or a
    // restricted view does; a right of 2 keeps the full layout, made read-only by
    // ApplyReadOnlyRight.
    if (profile && profile->m_Total == 1)
        return true;
    const CEmpDoc* doc = Doc();
    const CEmpView* view = doc ? doc->GetEmpView() : nullptr;
    return Right() == 1 || (view && view->IsRestricted());
}

void CEmpPage1::ApplyPageRestrictions()
{
    if (IsRestrictedLayout()) {
        // Works from the controls present rather than a list of those to hide, so a control added
        // to the page later stays hidden here unless kRestrictedShown names it. Direct children
        // with id 0 are left as they are.
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (ControlId(child) != 0)
                child->setVisible(std::find(std::begin(kRestrictedShown), std::end(kRestrictedShown),
                                            ControlId(child)) != std::end(kRestrictedShown));
        for (int id : {IDC_EMPID, IDC_SURNAME, IDC_FORENAME})
            if (auto* edit = GetDlgItem<QLineEdit>(id))
                edit->setReadOnly(true);
        return;
    }
    // The fixed list is shown first so that a designed control's own setting has the last word:
    // one in kFullShown whose visible is 0 ends up hidden.
    for (int id : kFullShown)
        ShowDlgItem(id, true);
    for (const auto& control : Designer().Controls())
        if (QWidget* w = control->Window(this)) {
            w->setVisible(control->m_rec.visible != 0);
            if (control->m_rec.visible != 0 && !IsReadOnly())
                w->setEnabled(true);
        }
}

QString CEmpPage1::AgeText(const QString& dob)
{
    QString date = dob;
    // Both stay 0 for an empty or unreadable date, which gives "0 years 0 months"; 1 and 1 give "1
    // year 1 month", 34 and 2 give "34 years 2 months".
    int years = 0, months = 0;
    if (NormaliseDateString(date) && !date.isEmpty())
        GetYearsMonthsSince(date, years, months);
    QString text = QStringLiteral("%1 year").arg(years);
    if (years != 1)
        text += QLatin1Char('s');
    text += months == 1 ? QStringLiteral(" %1 month").arg(months) : QStringLiteral(" %1 months").arg(months);
    return text;
}

void CEmpPage1::RefreshAge()
{
    // Uses the text in the edit, not m_strDob, so the age follows a date that has not been saved
    // yet.
    if (IsCreated())
        SetDlgItemText(IDC_AGE, AgeText(GetDlgItemText(IDC_DOB)));
}

bool CEmpPage1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched == GetDlgItem(IDC_DOB))
        RefreshAge();
    return CEmpDetailPage::eventFilter(watched, event);
}

void CEmpPage1::OnForenameChanged(const QString& forename)
{
    if (IsLoading())
        return;
    // The forename edit already holds the new text, so the old one comes from the member. With
    // "Ann" remembered and in Known As, typing on to "Anna" makes both "Anna"; a Known As of
    // "Annie" is left alone.
    if (GetDlgItemText(IDC_KNOWN_AS) == m_strRememberedForename)
        SetDlgItemText(IDC_KNOWN_AS, forename);
    // Remembered also when Known As was left alone, since the next keystroke must be compared with
    // the text just before it.
    m_strRememberedForename = forename;
}

void CEmpPage1::OnTitleChanged()
{
    if (IsLoading())
        return;
    const std::optional<bool> male = SexFromTitle(ChosenCode(GetDlgItem<QComboBox>(IDC_TITLE)));
    if (!male)
        return;
    // Both buttons are set, so exactly one is ticked. The title list has its own change mark, so
    // none is needed here.
    CheckDlgButton(IDC_FEMALE, *male ? 0 : 1);
    CheckDlgButton(IDC_MALE, *male ? 1 : 0);
}

void CEmpPage1::OnDisabledClicked()
{
    MarkChanged();
    FollowDisabled();
}

void ShowForDesignMode(QWidget* control, QPainter*, bool designMode)
{
    if (!designMode || !control)
        return;
    control->show();
    control->setEnabled(false);
}
