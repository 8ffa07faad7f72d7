/*
 * Drives the form that picks a salary grade and what to do with its pay. Choosing a grade looks up
 * its stored pay and period and refills the controls from the members; a saving exchange reads the
 * controls back, and the criteria of a run are built from the members it left. The pay read here
 * serves display and the comparison of a typed value, since the criteria carry only the grade's
 * code. The same lookup follows a run that made its changes.
 */
#include "PayChangeGrade.h"

#include "CurrencyEdit.h"
#include "DataExchange.h"
#include "Exchange.h"
#include "HiddenPay.h"
#include "LookupCombo.h"
#include "SalaryGradeSet.h"
#include "StandardExchange.h"
#include "WaitCursor.h"

#include <QLineEdit>
#include <QRadioButton>

CPayChangeGrade::CPayChangeGrade(QWidget* parent) : CPayChangeBase(IDD, parent)
{
    for (int id : {int(IDC_APPLY), int(IDC_CHANGE_GRADE_PAY)})
        OnCommand(id, [this] { SwitchValueFields(); });
}

void CPayChangeGrade::OnInitialUpdate()
{
    CWaitCursor wait;
    CPayChangeBase::OnInitialUpdate();
    auto* grades = GetDlgItem<CLookupCombo>(IDC_GRADE);
    CSalaryGradeSet set;
    grades->FillFromRecordset(set, &set.m_GradeCode, 0,
                              QStringLiteral("[v-salarygrade] where [v-salarygrade].inuse = TRUE"), false, true);
    BindNoColumn(grades);
    // With no grades the index is -1, and an empty code makes the lookup below skip its query.
    grades->setCurrentIndex(grades->count() > 0 ? 0 : -1);
    // The activated signal comes only from the user's choice, not from setCurrentIndex, so the
    // first grade is loaded by the direct call at the end.
    connect(grades, &QComboBox::activated, this, [this] { OnSelchangeGrade(); });
    SetHelpId(IDD);
    m_nKind = PayChangeCriteria::Absolute;
    m_nMode = 1;
    OnSelchangeGrade();
}

void CPayChangeGrade::OnSelchangeGrade()
{
    m_strGrade = GetDlgItem<CLookupCombo>(IDC_GRADE)->currentText();
    // Cleared first, so a grade that is not found shows zero pay and no period instead of the
    // previous grade's.
    m_dGradePay = 0;
    m_strGradePeriod.clear();
    CSalaryGradeSet set;
    set.m_params = {m_strGrade};
    if (!m_strGrade.isEmpty() &&
        OpenSet(QStringLiteral("[v-salarygrade] where [v-salarygrade].GradeCode = ?"), &set,
                CRecordset::forwardOnly, CRecordset::readOnly) &&
        !set.IsEOF()) {
        m_dGradePay = set.m_SalaryAmount;
        m_strGradePeriod = set.m_PayPeriod;
    }
    GetDlgItem<CCurrencyEdit>(IDC_GRADE_PAY)->SetValue(m_dGradePay);
    // With the report naming everyone on the grade, the grade's pay is theirs.
    if (HiddenPay::ForUser())
        GetDlgItem<QLineEdit>(IDC_GRADE_PAY)->setText(HiddenPay::kMask);
    GetDlgItem<QLineEdit>(IDC_GRADE_PERIOD)->setText(m_strGradePeriod);
    const int kind = m_nKind;
    m_nKind = kind < 0 ? int(PayChangeCriteria::Absolute) : kind;
    UpdateData(false);
    SwitchValueFields();
}

void CPayChangeGrade::DoDataExchange(CDataExchange* pDX)
{
    // A negative kind matches no radio button, so Absolute stands in for it.
    int kind = m_nKind < 0 ? int(PayChangeCriteria::Absolute) : m_nKind;
    DDX_Radio(pDX, IDC_ABSOLUTE_RADIO, kind);
    DDX_Radio(pDX, IDC_APPLY, m_nMode);
    DDX_MaskDate(pDX, IDC_EFFECTIVE, m_strEffective, QStringLiteral("Invalid date."), true, true);
    DDX_ComboCode(pDX, IDC_GRADE, m_strGrade);
    if (!pDX->m_bSaveAndValidate) {
        ExchangeValue(pDX, kind, m_dGradePay);
        return;
    }
    // Applying the grade's pay needs no typed value, so the three value fields are left unchecked.
    if (m_nMode == 0) {
        m_nKind = PayChangeCriteria::Apply;
        return;
    }
    m_nKind = kind;
    // "No change" would tell a user whose profile hides pay the grade's amount.
    ExchangeValue(pDX, kind, HiddenPay::ForUser() ? -1.0 : m_dGradePay);
}

void CPayChangeGrade::SwitchValueFields()
{
    const bool change = GetDlgItem<QRadioButton>(IDC_CHANGE_GRADE_PAY)->isChecked();
    const int fields[] = {IDC_ABSOLUTE, IDC_AMOUNT, IDC_PERCENTAGE};
    const int radios[] = {IDC_ABSOLUTE_RADIO, IDC_AMOUNT_RADIO, IDC_PERCENTAGE_RADIO};
    // A change by an amount or a percentage is not offered to a user whose profile hides pay.
    const bool hidden = HiddenPay::ForUser();
    // With Change and the amount radio chosen, only the amount field is editable; with Apply all
    // three are read-only and their radios disabled.
    for (int i = 0; i < 3; ++i) {
        GetDlgItem<QLineEdit>(fields[i])->setReadOnly(!change || !GetDlgItem<QRadioButton>(radios[i])->isChecked());
        EnableDlgItem(radios[i], change && (i == 0 || !hidden));
    }
}

PayChangeCriteria CPayChangeGrade::Criteria() const
{
    PayChangeCriteria c = ChangeCriteria();
    c.grade = true;
    c.gradeCode = m_strGrade;
    return c;
}

void CPayChangeGrade::Updated()
{
    // The form shows the grade's pay as the run left it, so a further run starts from it.
    OnSelchangeGrade();
}
