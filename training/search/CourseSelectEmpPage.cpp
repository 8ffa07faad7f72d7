/*
 * Offers the choice between the current employee, all employees, or a department and location.
 * OnInitDialog takes the current employee from the application's pending number and picks the
 * starting choice from it, then fills both code lists. EnableChoices keeps the dependent controls
 * in step with the radio buttons, while the exchange carries only the leavers box.
 */
#include "CourseSelectEmpPage.h"

#include "DeptSet.h"
#include "EmpNameSet.h"
#include "Exchange.h"
#include "KybApp.h"
#include "LocSet.h"
#include "LookupCombo.h"
#include "WaitCursor.h"

namespace {

// The codes of a department or location set, then "<<ALL>>" and "<<BLANK>>" at the top; the
// first is chosen.
void FillCodeCombo(CLookupCombo* combo, CRecordset& set, const QString* code)
{
    if (!combo)
        return;
    // The code pointer must refer to a field of the same set, as both calls in OnInitDialog do, so
    // that it follows the set's current row.
    combo->FillFromRecordset(set, code, 0, QString(), false, true);
    BindNoColumn(combo);
    // Both entries go in at index 0, so the later one ends on top: "<<ALL>>" is 0, "<<BLANK>>" is
    // 1 and the codes start at 2.
    combo->insertItem(0, QStringLiteral("<<BLANK>>"));
    combo->insertItem(0, QStringLiteral("<<ALL>>"));
    combo->setCurrentIndex(0);
}

} // namespace

CCourseSelectEmpPage::CCourseSelectEmpPage() : CPropertyPage(IDD)
{
    // Leavers matter only when several employees are wanted, so that box is disabled for the
    // single current employee.
    OnCommand(IDC_CURRENT_EMPLOYEE, [this] { EnableChoices(false, false); });
    OnCommand(IDC_ALL_EMPLOYEES, [this] { EnableChoices(false, true); });
    OnCommand(IDC_BY, [this] { EnableChoices(true, true); });
}

CLookupCombo* CCourseSelectEmpPage::LocationCombo() const
{
    return GetDlgItem<CLookupCombo>(IDC_LOCATION);
}

CLookupCombo* CCourseSelectEmpPage::DepartmentCombo() const
{
    return GetDlgItem<CLookupCombo>(IDC_DEPARTMENT);
}

int CCourseSelectEmpPage::CheckedChoice() const
{
    // Returns the first checked button in this order, or 0 when none is checked.
    for (int id : {int(IDC_CURRENT_EMPLOYEE), int(IDC_ALL_EMPLOYEES), int(IDC_BY)})
        if (IsDlgButtonChecked(id))
            return id;
    return 0;
}

void CCourseSelectEmpPage::EnableChoices(bool combos, bool leavers)
{
    EnableDlgItem(IDC_DEPARTMENT, combos);
    EnableDlgItem(IDC_LOCATION, combos);
    EnableDlgItem(IDC_INCLUDE_LEAVERS, leavers);
}

bool CCourseSelectEmpPage::OnInitDialog()
{
    CWaitCursor wait;
    const bool result = CPropertyPage::OnInitDialog();
    const CKybApp* app = CKybApp::instance();
    // Zero, which also stands for no application object, means there is no current employee: that
    // choice is disabled and all employees becomes the default.
    const long empId = app ? app->GetPendingNumber() : 0;
    if (empId == 0) {
        EnableDlgItem(IDC_CURRENT_EMPLOYEE, false);
        SetDlgItemText(IDC_EMPLOYEE_LABEL, QStringLiteral("None"));
        EnableDlgItem(IDC_EMPLOYEE_LABEL, false);
        CheckDlgButton(IDC_ALL_EMPLOYEES, 1);
        EnableChoices(false, true);
    } else {
        CEmpNameSet employee;
        QString label;
        // For employee 12 the label reads "12 - Surname, Firstname"; it stays empty when the row
        // cannot be read. The id is taken from the row found.
        if (OpenSet(QStringLiteral("Employee WHERE empid = %1").arg(empId), &employee, CRecordset::forwardOnly,
                    CRecordset::readOnly) &&
            !employee.IsEOF())
            label = QStringLiteral("%1 - %2, %3").arg(employee.m_empid).arg(employee.m_Surname, employee.m_Firstname);
        EnableDlgItem(IDC_CURRENT_EMPLOYEE, true);
        SetDlgItemText(IDC_EMPLOYEE_LABEL, label);
        CheckDlgButton(IDC_CURRENT_EMPLOYEE, 1);
        EnableChoices(false, false);
    }
    CDeptSet departments;
    FillCodeCombo(DepartmentCombo(), departments, &departments.m_DeptCode);
    CLocSet locations;
    FillCodeCombo(LocationCombo(), locations, &locations.m_LocCode);
    return result;
}

void CCourseSelectEmpPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_CheckBox(pDX, IDC_INCLUDE_LEAVERS, m_bIncludeLeavers);
}
