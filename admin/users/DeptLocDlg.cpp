#include "DeptLocDlg.h"

#include "Database.h"
#include "DeptLoc.h"
#include "DeptLocChoices.h"
#include "Exchange.h"
#include "KybApp.h"
#include "LookupCombo.h"
#include "MessageBox.h"
#include "OdbcStatement.h"
#include "SqlColumnTypes.h"
#include "StandardExchange.h"
#include "TabSet.h"
#include "TypedListCtrl.h"

#include <optional>
#include <vector>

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

namespace {

// Whether the access table's key holds the pair equal to a row of the list. The database
// compares, in the type of the key's columns: PostgreSQL folds letters by the server's own
// rules (its locale's lower()), which no fold in code can be sure to match, so that a pair
// passed here would meet the key at the save. Empty on a database error, its words in error.
std::optional<bool> KeyHoldsPairEqual(CDatabase& db, const CTypedListCtrl& list, const QString& dept,
                                      const QString& loc, QString& error)
{
    if (list.GetRowCount() == 0)
        return false;
    const QString same = SqlColumnTypes::sameText(db.engine());
    QStringList rows;
    std::vector<QVariant> values;
    for (int row = 0; row < list.GetRowCount(); ++row) {
        rows << QStringLiteral("(%1 AND %1)").arg(same);
        values.insert(values.end(), {list.GetCellText(row, 0), dept, list.GetCellText(row, 1), loc});
    }
    try {
        OdbcStatement st(db);
        st.prepare(
            QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END").arg(rows.join(QStringLiteral(" OR "))));
        st.bindParameters(values);
        st.execute();
        return st.fetch() && st.getText(1) == QLatin1String("1");
    } catch (const CDBException& e) {
        error = e.m_strError.trimmed();
        return std::nullopt;
    }
}

} // namespace

QString CDeptLocDlg::Conflict() const
{
    // The same pair in other letters is the same row to the database: refused here in
    // words, not by the save.
    QString error;
    const std::optional<bool> held = KeyHoldsPairEqual(*CKybApp::instance()->GetDatabase(false), m_accessList,
                                                       m_strDeptCode, m_strLocCode, error);
    if (!held)
        return error;
    if (*held)
        return QStringLiteral("Department/Location access record already exists.");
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
