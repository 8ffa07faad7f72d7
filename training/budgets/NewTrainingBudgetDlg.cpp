/*
 * Collects the key of a new budget and refuses one already stored. The three lists are filled when
 * the dialog opens; on OK the exchange copies the choices into the members, requires each of them
 * and then counts the budgets with that key. The caller reads the members after the dialog closes.
 */
#include "NewTrainingBudgetDlg.h"

#include "DataExchange.h"
#include "Exchange.h"
#include "LookupCombo.h"
#include "MessageBox.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "TabSet.h"
#include "TotalSets.h"

CNewTrainingBudgetDlg::CNewTrainingBudgetDlg(QWidget* parent) : CDialog(IDD, parent) {}

bool CNewTrainingBudgetDlg::OnInitDialog()
{
    const std::pair<int, QString> lists[] = {
        {IDC_YEAR, QStringLiteral("SELECT BudgetYear FROM ValidBudgetYear")},
        {IDC_HOLDER, QStringLiteral("SELECT BudgetHolder FROM ValidBudgetHolder WHERE InUse = TRUE")},
        {IDC_TYPE, QStringLiteral("SELECT BudgetType FROM ValidBudgetType WHERE InUse = TRUE")},
    };
    for (const auto& [id, sql] : lists) {
        CTabSet codes;
        GetDlgItem<CLookupCombo>(id)->FillFromRecordset(codes, &codes.m_keyfield, 0, sql, false, true);
        // The second word of the query is its column: "SELECT BudgetYear FROM ValidBudgetYear"
        // gives "BudgetYear". A new query must therefore keep the bare column name straight after
        // SELECT.
        BindCodeColumn(GetDlgItem<CLookupCombo>(id), QStringLiteral("TrainingBudget"), sql.section(QLatin1Char(' '), 1, 1));
    }
    CDialog::OnInitDialog();
    return true;
}

void CNewTrainingBudgetDlg::DoDataExchange(CDataExchange* pDX)
{
    // Nothing is copied from the members to the controls, so values set before the dialog opens
    // are not shown.
    if (!pDX->m_bSaveAndValidate)
        return;
    DDX_CBString(pDX, IDC_YEAR, m_strYear);
    DDV_Required(pDX, IDC_YEAR, QStringLiteral("Budget Year name must be entered."));
    DDX_CBString(pDX, IDC_HOLDER, m_strHolder);
    DDV_Required(pDX, IDC_HOLDER, QStringLiteral("Budget Holder must be entered."));
    DDX_CBString(pDX, IDC_TYPE, m_strType);
    DDV_Required(pDX, IDC_TYPE, QStringLiteral("Budget Type must be entered."));
    // The count comes last because it needs all three values.
    const long existing = TrainingBudgetsOfKey(m_strYear, m_strHolder, m_strType);
    if (existing == 0)
        return;
    // A count of -1 also refuses the key, but without this message, as the database's error has
    // already been shown.
    if (existing > 0)
        AfxMessageBox(LoadResString(226), MB_OK);
    pDX->PrepareCtrl(IDC_YEAR);
    pDX->Fail();
}

long TrainingBudgetsOfKey(const QString& year, const QString& holder, const QString& type)
{
    return CountRows(
        QStringLiteral("TrainingBudget WHERE BudgetYear = ? AND BudgetHolder = ? AND BudgetType = ?"),
        {year, holder, type});
}
