#include "DeptLocDlg.h"

#include "Database.h"
#include "DeptLoc.h"
#include "DeptLocChoices.h"
#include "Exchange.h"
#include "KybApp.h"
#include "LookupCombo.h"
#include "MessageBox.h"
#include "StandardExchange.h"
#include "TabSet.h"
#include "TypedListCtrl.h"

CDeptLocDlg::CDeptLocDlg(CTypedListCtrl& accessList, QWidget* parent)
    : CBaseMaintDlg(IDD, parent), m_accessList(accessList)
{
}

void CDeptLocDlg::InitRecordDialog()
{
    m_pDeptCombo = GetDlgItem<CLookupCombo>(IDC_DEPT);
    m_pLocCombo = GetDlgItem<CLookupCombo>(IDC_LOC);
    FillDeptChoiceCombo(m_pDeptCombo);
    FillLocChoiceCombo(m_pLocCombo);
    BindCodeColumn(m_pDeptCombo, QStringLiteral("v-deptlocover"), QStringLiteral("DeptCode"));
    BindCodeColumn(m_pLocCombo, QStringLiteral("v-deptlocover"), QStringLiteral("LocCode"));
}

QString CDeptLocDlg::Conflict() const
{
    // The same pair in other letters is the same row to the database (its key folds case):
    // refused here in words, not by the save.
    const CDatabase& db = *CKybApp::instance()->GetDatabase(false);
    for (int row = 0; row < m_accessList.GetRowCount(); ++row) {
        if (db.textKey(m_accessList.GetCellText(row, 0)) == db.textKey(m_strDeptCode) &&
            db.textKey(m_accessList.GetCellText(row, 1)) == db.textKey(m_strLocCode))
            return QStringLiteral("Department/Location access record already exists.");
    }
    for (int row = 0; row < m_accessList.GetRowCount(); ++row) {
        if (m_accessList.GetCellText(row, 0) == CDeptLoc::kAll &&
            m_accessList.GetCellText(row, 1) == CDeptLoc::kAll)
            return QStringLiteral("Department/Location for <<ALL>> access already exists.");
    }
    if (m_strDeptCode == CDeptLoc::kAll && m_strLocCode == CDeptLoc::kAll && m_accessList.GetRowCount() > 0)
        return QStringLiteral("Department/Location access already exists, to add <<ALL>> access delete the "
                              "existing records first.");
    return QString();
}

void CDeptLocDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_ComboCode(pDX, IDC_DEPT, m_strDeptCode);
    DDX_ComboCode(pDX, IDC_LOC, m_strLocCode);
    if (!pDX->m_bSaveAndValidate)
        return;
    if (const QString refusal = Conflict(); !refusal.isEmpty()) {
        AfxMessageBox(refusal, MB_OK);
        pDX->Fail(); // the location combo, prepared last
    }
}

void CDeptLocDlg::OnOK()
{
    if (UpdateData(true))
        EndDialog(IDOK);
}
