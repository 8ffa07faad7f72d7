/*
 * Edits one benefit of an employee. Values go from the record to the members and on to the
 * controls, and return the same way on save, when the amount, number, dates and employment dates
 * are checked. Employee, benefit code and start date together identify the benefit, here and for
 * its designed fields.
 */
#include "BenefitDlg.h"

#include "BenefitSet.h"
#include "DataExchange.h"
#include "DateFunctions.h"
#include "Exchange.h"
#include "KybApp.h"
#include "LookupCombo.h"
#include "ProfileSet.h"
#include "SpinButtonCtrl.h"
#include "StandardExchange.h"
#include "SystemParameters.h"
#include "TabSet.h"

CBenefitDlg::CBenefitDlg(QWidget* parent)
    : CHistoryRecordDlg(IDD, QStringLiteral("select * from [e-Benefit]"), 350,
                        &CSystemParameters::m_Diary_VP_Benefit_End, parent)
{
    SetActionFields(IDC_END, IDC_START);
    AddCalendar(IDC_START_CAL, IDC_START);
    AddCalendar(IDC_END_CAL, IDC_END);
}

CBenefitSet* CBenefitDlg::Set() const
{
    return static_cast<CBenefitSet*>(m_pSet);
}

QString CBenefitDlg::DesignedRowCondition(std::vector<QVariant>* values)
{
    *values = {m_strBenCode};
    // The code is bound to the question mark, so quotes in it do no harm to the statement, while
    // the employee id and the date are written into the text.
    return QStringLiteral("[e-Benefit].empid = %1 and [e-Benefit].BenCode = ? and [e-Benefit].StartDate = %2")
        .arg(QString::number(EmpId()), StoredDateToSql(m_strStartDate));
}

void CBenefitDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_CurrencyEdit(pDX, IDC_VALUE, m_dAnnualValue);
    DDV_MinMaxDouble(pDX, m_dAnnualValue, 0, 100000);
    DDX_Text(pDX, IDC_END, m_strEndDate);
    DDV_MaxChars(pDX, m_strEndDate, 10);
    DDX_Text(pDX, IDC_NOTES, m_strNotes);
    DDX_Text(pDX, IDC_NUMBER, m_nNumber);
    DDV_MinMaxInt(pDX, m_nNumber, 1, 10000);
    DDX_Text(pDX, IDC_START, m_strStartDate);
    DDV_MaxChars(pDX, m_strStartDate, 10);
    DDX_ComboCode(pDX, IDC_BENEFIT, m_strBenCode);
    DDX_MaskDate(pDX, IDC_START, m_strStartDate, QStringLiteral("Invalid date."), true, true);
    DDX_MaskDate(pDX, IDC_END, m_strEndDate, QStringLiteral("Invalid date."), false, true);
    DDV_Decimal(pDX, IDC_VALUE, QStringLiteral("Please enter a valid annual value."));
    DDV_DateRange(pDX, IDC_START, IDC_END, QStringLiteral("Invalid date range."));
    // A load sets the defaults of a new benefit after the fields have been written, and does so on
    // each load of an add; a save instead checks the start date against the employee's dates,
    // which the load has read.
    if (!pDX->m_bSaveAndValidate) {
        if (IsAdd()) {
            m_strStartDate = Today();
            m_nNumber = 1;
        }
        ReadEmployeeDates();
    } else {
        CheckJoinAndLeave(pDX, m_strStartDate, IDC_START);
    }
    ExchangeDesignedFields(pDX);
}

bool CBenefitDlg::OnInitDialog()
{
    SetDateMasks({IDC_START, IDC_END});
    CHistoryRecordDlg::OnInitDialog();
    // The spin buttons stop at 100; the exchange accepts numbers up to 10000.
    GetDlgItem<CSpinButtonCtrl>(IDC_SPIN)->setRange(1, 100);
    CTabSet codes;
    GetDlgItem<CLookupCombo>(IDC_BENEFIT)
        ->FillFromRecordset(codes, &codes.m_keyfield, 0, QStringLiteral("[v-benefit]"), false, true);
        BindCodeColumn(GetDlgItem<CLookupCombo>(IDC_BENEFIT), QStringLiteral("e-benefit"), QStringLiteral("BenCode"));
    // The order matters: the combo is filled, then the record's own code is seen to, and only then
    // does the exchange select by code. That exchange also shows the defaults of a new benefit,
    // which an earlier load set too late to display.
    KeepStoredCode(IDC_BENEFIT, m_strBenCode);
    UpdateData(false);
    ApplyRight(&CProfileSet::m_Benefit2);
    // By the MFC convention, false says that the focus is not to be moved to the first control.
    return false;
}

bool CBenefitDlg::TransferRecord(bool save)
{
    CBenefitSet* set = Set();
    if (save) {
        // A refused check leaves the record unchanged.
        if (!UpdateData(true))
            return false;
        set->m_BenCode = m_strBenCode;
        set->m_StartDate = m_strStartDate;
        set->m_EndDate = m_strEndDate;
        set->m_notes = m_strNotes;
        set->m_AnnualValue = m_dAnnualValue;
        set->m_Number = m_nNumber;
        set->m_empid = EmpId();
        return true;
    }
    // Code and start date must be in the members before the designed row is opened, since its
    // condition is built from them; the controls are filled last, designed fields included.
    m_strBenCode = set->m_BenCode;
    m_strStartDate = set->m_StartDate;
    m_strEndDate = set->m_EndDate;
    m_strNotes = set->m_notes;
    m_dAnnualValue = set->m_AnnualValue;
    m_nNumber = set->m_Number;
    OpenDesignedRow();
    UpdateData(false);
    return true;
}

void CBenefitDlg::LockKeyFields()
{
    // Code and start date are the key by which CEmpPage6 finds the record again, so both are
    // closed, the date with its calendar.
    EnableDlgItem(IDC_BENEFIT, false);
    LockDate(IDC_START, IDC_START_CAL, IDC_END);
}

bool AddBenefit(CBenefitSet* set)
{
    // The caller's set supplies the record and receives the values on save; the mode alone differs
    // from EditBenefit.
    return RunRecordDialog<CBenefitDlg>(set, "ADD");
}

bool EditBenefit(CBenefitSet* set)
{
    return RunRecordDialog<CBenefitDlg>(set, "UPDATE");
}
