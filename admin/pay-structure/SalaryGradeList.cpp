/*
 * Lists the salary grades and edits one grade with its amount and pay period. The list's record
 * function opens the dialog on the caller's recordset; TransferRecord moves the values in and out,
 * with DoDataExchange checking them on the way. The amount is remembered on loading, so that
 * OnRecordSaved can tell whether the save changed it. A user who may not see pay gets a mask in
 * place of a stored grade's amount.
 */
#include "SalaryGradeList.h"

#include "DataExchange.h"
#include "Exchange.h"
#include "HiddenPay.h"
#include "LookupCombo.h"
#include "MessageBox.h"
#include "SalaryGradeSet.h"
#include "StandardExchange.h"
#include "TabSet.h"
#include "TypedListCtrl.h"
#include "ValueLimits.h"

#include <QLineEdit>
#include <cmath>

namespace {
CodeListSpec SalaryGradeSpec()
{
    CodeListSpec spec;
    spec.helpId = CSalaryGradeDlg::IDD;
    spec.headings = QStringLiteral("Salary Grade   ,Description           ,");
    spec.selectSql = QStringLiteral("[v-salarygrade] where [v-salarygrade].GradeCode = ?");
    spec.makeSet = [] { return std::make_unique<CSalaryGradeSet>(); };
    spec.columns = {CodeColumn(&CSalaryGradeSet::m_GradeCode, CTypedListCtrl::kString),
                    CodeColumn(&CSalaryGradeSet::m_Description, CTypedListCtrl::kString)};
    spec.reinsertOnUpdate = true;
    spec.record = [](CBaseSet* set, const QString& mode) {
        CSalaryGradeDlg dlg;
        dlg.m_strMode = mode;
        dlg.m_pSet = set;
        // A new grade is offered as in use.
        if (mode == QLatin1String("ADD"))
            dlg.m_nInUse = 1;
        return dlg.DoModal() == IDOK;
    };
    spec.inUse = CodeListSpec::UsesOf(QStringLiteral("v-salarygrade"),
                                     QStringLiteral("This salary grade is in use. Cannot delete."));
    spec.deleteQuestion = QStringLiteral("Do you want to permanently delete this salary grade ?");
    return spec;
}
} // namespace

CSalaryGradeList::CSalaryGradeList(QWidget* parent) : CCodeList(SalaryGradeSpec(), parent) {}

CSalaryGradeDlg::CSalaryGradeDlg(QWidget* parent) : CBaseMaintDlg(IDD, parent) {}

void CSalaryGradeDlg::InitRecordDialog()
{
    CTabSet periods;
    // CTabSet is pointed at its table here, before the combo is filled from it.
    periods.m_strDefaultSQL = QStringLiteral("[v-period]");
    auto* combo = GetDlgItem<CLookupCombo>(IDC_PERIOD);
    combo->FillFromRecordset(periods, &periods.m_keyfield, 0, QString(), false, true);
    BindCodeColumn(combo, QStringLiteral("v-salarygrade"), QStringLiteral("PayPeriod"));
    // Writes the members to the controls again now that the combo has its entries, so that the
    // period can be shown as selected.
    UpdateData(false);
}

void CSalaryGradeDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_GRADE, m_strGrade);
    DDV_MaxChars(pDX, m_strGrade, 50);
    DDX_Text(pDX, IDC_DESCRIPTION, m_strDescription);
    DDV_MaxChars(pDX, m_strDescription, 50);
    DDX_Check(pDX, IDC_INUSE, m_nInUse);
    // With the amount hidden, the control is neither filled with the real figure nor read.
    // m_dSalary therefore keeps the loaded value, and a save writes that same amount back.
    if (!AmountHidden()) {
        DDX_CurrencyEdit(pDX, IDC_SALARY, m_dSalary);
        // A pay row on the grade takes its pay.
        DDV_MinMaxDouble(pDX, m_dSalary, ValueLimits::kPayLeast, ValueLimits::kPayMost);
    } else if (!pDX->m_bSaveAndValidate) {
        ShowMask(IDC_SALARY);
    }
    DDX_CBString(pDX, IDC_PERIOD, m_strPeriod);
    DDV_Required(pDX, IDC_GRADE, QStringLiteral("Salary Grade must be entered."));
    DDV_NoInvalidChars(pDX, IDC_GRADE, m_strGrade, 187);
}

bool CSalaryGradeDlg::TransferRecord(bool save)
{
    auto* set = static_cast<CSalaryGradeSet*>(m_pSet);
    if (!save) {
        m_strGrade = set->m_GradeCode;
        m_nInUse = set->m_InUse ? 1 : 0;
        m_strDescription = set->m_Description;
        // The second copy stays as loaded while m_dSalary follows the control; OnRecordSaved
        // compares the two.
        m_dSalary = m_dLoadedSalary = set->m_SalaryAmount;
        m_strPeriod = set->m_PayPeriod;
        return UpdateData(false);
    }
    // On failure the recordset keeps its previous values.
    if (!UpdateData(true))
        return false;
    set->m_GradeCode = m_strGrade;
    set->m_InUse = m_nInUse != 0;
    set->m_Description = m_strDescription;
    set->m_SalaryAmount = m_dSalary;
    set->m_PayPeriod = m_strPeriod;
    return true;
}

void CSalaryGradeDlg::OnRecordSaved()
{
    // Changing a grade does not alter the pay of the employees on it, hence the reminder. The
    // tolerance absorbs rounding in the currency field: 25000 to 25000.50 brings the message, a
    // difference of 0.0004 does not. A hidden amount equals its loaded copy and so stays silent,
    // as does a newly added grade.
    if (m_strMode == QLatin1String("UPDATE") && std::abs(m_dSalary - m_dLoadedSalary) > 0.001)
        AfxMessageBox(
            QStringLiteral("The salary associated with this grade has changed.  You must run the Global "
                           "Pay Change to update any employee using this grade."),
            MB_OK);
}

// Depends on m_strMode, which the record function sets before the dialog opens.
bool CSalaryGradeDlg::AmountHidden() const
{
    // A grade's amount is the pay of everyone on the grade. A new grade's is the user's own.
    return HiddenPay::ForUser() && m_strMode != QLatin1String("ADD");
}

void CSalaryGradeDlg::LockKeyFields()
{
    // The grade code is the key the list selects by, so only the other fields of a stored grade
    // can be edited.
    GetDlgItem<QLineEdit>(IDC_GRADE)->setReadOnly(true);
    GotoDlgCtrl(GetDlgItem(IDC_DESCRIPTION));
}
