/*
 * Handles the working days, payroll number and recruitment details of an employee, with members
 * standing between the record and the controls. The payroll number is checked twice: Exchange
 * looks for a clash when the page is validated, and RefusalUnderHold looks again during the save,
 * both through PayrollNumberClash. Going back in the wizard sets m_bGoingBack, which lets the page
 * be left without a valid number; OnSetActive clears it. The day lists take their words from
 * m_words, whose order the defaults for a new employee rely on.
 */
#include "EmpPage21.h"

#include "BaseMaintDlg.h"
#include "DataExchange.h"
#include "EmpDoc.h"
#include "EmployeeHold.h"
#include "EmpNameSet.h"
#include "Exchange.h"
#include "LookupCombo.h"
#include "MessageBox.h"
#include "ProfileSet.h"
#include "RecordPageSupport.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "TotalSets.h"
#include "VRApplicant.h"
#include "WaitCursor.h"

#include <QComboBox>

using namespace RecordPage;

namespace {

// Day 0 is Monday and day 6 Sunday, in the controls, m_strDays and the record's columns alike.
constexpr int kDays = 7;
// The order matters: OnInitDialog takes entry 0 as a working day and entry 1 as a day off.
constexpr int kWordIds[] = {154, 155, 156, 157, 158}; // "Yes", "No", "3/4 Day", "1/2 Day", "1/4 Day"

} // namespace

CEmpPage21::CEmpPage21(QWidget* parent) : CEmpDetailPage(IDD, EmpPage::Work2, parent)
{
    for (int id : kWordIds)
        m_words << LoadResString(id);
    OnCommand(IDC_INCLUDE, &CEmpPage21::OnIncludeClicked);
}

bool CEmpPage21::OnInitDialog()
{
    CWaitCursor wait;
    CDynBasePage::OnInitDialog();
    // Relies on the seven day lists having consecutive ids.
    for (int id = IDC_MONDAY; id <= IDC_SUNDAY; ++id) {
        auto* list = GetDlgItem<QComboBox>(id);
        list->addItems(m_words);
        list->addItem(CLookupCombo::kBlankEntry);
        // Sorts only the list's own entries; m_words keeps its order, so its indexes stay valid
        // below.
        list->model()->sort(0);
    }
    const CEmpDoc* doc = EmpDocOf(this);
    // A new employee starts with Monday to Friday as "Yes" and the weekend as "No": day 4 takes
    // word 0, day 5 takes word 1. This comes before UpdateData(false), which shows it.
    if (doc && doc->IsNew())
        for (int day = 0; day < kDays; ++day)
            m_strDays[day] = m_words[day < 5 ? 0 : 1];
    OnEdited(this, {IDC_MONDAY, IDC_MONDAY + 1, IDC_MONDAY + 2, IDC_MONDAY + 3, IDC_MONDAY + 4, IDC_MONDAY + 5,
                    IDC_SUNDAY, IDC_PAYROLL_ID, IDC_HOW_RECRUITED},
             [this] { MarkChanged(); });
    UpdateData(false);
    ApplyReadOnlyRight();
    m_bInitialised = true;
    return true;
}

bool CEmpPage21::OnSetActive()
{
    // Cleared at each activation, so that a page returned to is fully checked again.
    m_bGoingBack = false;
    return CDynBasePage::OnSetActive();
}

int CEmpPage21::OnWizardBack()
{
    // Set before the base class handles Back, so that an exchange made on the way already skips
    // the payroll number checks.
    m_bGoingBack = true;
    return CDynBasePage::OnWizardBack();
}

bool CEmpPage21::PayrollEditable() const
{
    // Reads the check box itself, not m_bIncludeInPayroll, which is still the old value when a
    // click is handled.
    return IsDlgButtonChecked(IDC_INCLUDE) && Right() != 2;
}

void CEmpPage21::OnIncludeClicked()
{
    MarkChanged();
    SetEditable(this, IDC_PAYROLL_ID, PayrollEditable());
}

void CEmpPage21::Exchange(CDataExchange* pDX)
{
    const bool saving = pDX->m_bSaveAndValidate;
    DDX_Text(pDX, IDC_PAYROLL_ID, m_strPayrollID);
    DDV_MaxChars(pDX, m_strPayrollID, 20);
    DDX_CheckBox(pDX, IDC_INCLUDE, m_bIncludeInPayroll);
    DDX_Text(pDX, IDC_HOW_RECRUITED, m_strHowRecruited);
    DDV_MaxChars(pDX, m_strHowRecruited, 50);
    DDX_CurrencyEdit(pDX, IDC_COST, m_dRecruitCost);
    if (saving) {
        // The cost is checked only when read from the control; a stored value outside 0 to
        // 999999.99 can still be shown.
        DDV_MinMaxDouble(pDX, m_dRecruitCost, 0, 999999.99);
        DDV_Decimal(pDX, IDC_COST, QStringLiteral("Invalid value."));
    }
    for (int day = 0; day < kDays; ++day)
        DDX_ComboCode(pDX, IDC_MONDAY + day, m_strDays[day]);
    SetEditable(this, IDC_PAYROLL_ID, PayrollEditable());
    if (saving && !m_bGoingBack) {
        if (m_bIncludeInPayroll && m_strPayrollID.isEmpty())
            Refuse(pDX, IDC_PAYROLL_ID, QStringLiteral("A Payroll Number must be entered."), 0);
        // Without a document the id is 0, so no employee with another id is left out of the
        // search.
        const CEmpDoc* doc = EmpDocOf(this);
        QString clash;
        // False means the search itself failed; the number then counts as unchecked and is refused
        // with no text from here.
        if (!PayrollNumberClash(m_strPayrollID, doc ? doc->m_nEmpID : 0, clash))
            Refuse(pDX, IDC_PAYROLL_ID, QString(), 0);
        if (!clash.isEmpty())
            Refuse(pDX, IDC_PAYROLL_ID, clash, MB_OK);
    }
    ExchangeDesignedFields(pDX, true);
}

// Returns whether the search could be made, not whether the number is free: true with an empty
// clash means free, true with a text means taken, and false means unknown.
bool CEmpPage21::PayrollNumberClash(const QString& payrollId, long empid, QString& clash)
{
    clash.clear();
    // Employees without a number share none.
    if (payrollId.trimmed().isEmpty())
        return true;
    // Searched in this order, and the first holder found decides the message.
    const std::pair<const char*, QString> holders[] = {
        {"[Employee]", QStringLiteral("This Payroll Number is in use by another employee.")},
        {"[PIEmployee]", QStringLiteral("This Payroll Number is in use by a deleted employee that has not yet been "
                                        "exported to the Payroll system.")},
    };
    for (const auto& [table, refusal] : holders) {
        CEmpNameSet holder;
        // The values must stand in the order of the question marks. Leaving out the employee's own
        // id lets him keep his number: employee 7 holding "123" does not clash with himself.
        holder.m_params = {payrollId, qlonglong(empid)};
        if (!OpenSet(QStringLiteral("%1 where %1.[PayrollID] = ? and %1.[empid] <> ?").arg(QLatin1String(table)),
                     &holder, CRecordset::forwardOnly, CRecordset::readOnly))
            return false;
        if (!holder.IsEOF()) {
            clash = refusal;
            return true;
        }
    }
    return true;
}

QString CEmpPage21::RefusalUnderHold(CDatabase& db, long empid)
{
    const CEmpDoc* doc = EmpDocOf(this);
    // A number kept as stored was looked for when it was given.
    if (m_strPayrollID.trimmed().isEmpty() || (doc && !doc->IsNew() && m_strPayrollID == doc->m_empSet.m_PayrollID))
        return {};
    // The check in Exchange was made earlier and another user may have taken the number since, so
    // it is searched again after this call.
    HoldPayrollNumbers(db);
    QString clash;
    if (!PayrollNumberClash(m_strPayrollID, empid, clash))
        return QStringLiteral("The Payroll Number could not be checked, so the employee has not been saved.");
    // An empty text means there is no objection to the save.
    return clash;
}

void CEmpPage21::PageToRecord()
{
    CEmpDoc* doc = EmpDocOf(this);
    if (!doc)
        return;
    CEmpSet& e = doc->m_empSet;
    // The columns are listed Monday first to match m_strDays; RecordToPage must keep the same
    // order.
    QString* columns[kDays] = {&e.m_WDMonday,   &e.m_WDTuesday, &e.m_WDWednesday, &e.m_WDThursday,
                               &e.m_WDFriday,   &e.m_WDSaturday, &e.m_WDSunday};
    for (int day = 0; day < kDays; ++day)
        *columns[day] = m_strDays[day];
    e.m_IncludeInPayroll = m_bIncludeInPayroll;
    e.m_PayrollID = m_strPayrollID;
    e.m_howrecruit = m_strHowRecruited;
    e.m_recruit_cost = m_dRecruitCost;
}

void CEmpPage21::RecordToPage(CDocument* document)
{
    const CEmpSet& e = static_cast<CEmpDoc*>(document)->m_empSet;
    const QString columns[kDays] = {e.m_WDMonday, e.m_WDTuesday, e.m_WDWednesday, e.m_WDThursday,
                                    e.m_WDFriday, e.m_WDSaturday, e.m_WDSunday};
    for (int day = 0; day < kDays; ++day)
        m_strDays[day] = columns[day];
    m_bIncludeInPayroll = e.m_IncludeInPayroll;
    m_strPayrollID = e.m_PayrollID;
    m_strHowRecruited = e.m_howrecruit;
    m_dRecruitCost = e.m_recruit_cost;
}

void CEmpPage21::CopyFromApplicant(const CVRApplicant& applicant, const CVRVacancy&)
{
    CWaitCursor wait;
    m_strHowRecruited = applicant.Source;
    CTotalSet total;
    // A sum over no rows still returns one row, holding null, so both tests are needed. Costs of
    // 100 and 250 give 350; with no costs, or if the query fails, m_dRecruitCost stays as it was.
    if (OpenSet(QStringLiteral("SELECT SUM([Cost]) AS [Total] FROM [Applicant_Cost] WHERE [ApplicantID] = %1")
                    .arg(applicant.ApplicantID),
                &total, CRecordset::forwardOnly, CRecordset::readOnly) &&
        !total.IsEOF() && !total.IsFieldNull(&total.m_Total))
        m_dRecruitCost = total.m_Total;
}
