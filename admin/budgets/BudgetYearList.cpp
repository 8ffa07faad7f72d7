#include "BudgetYearList.h"

#include "BudgetYearMaintSheet.h"
#include "BudgetYearSet.h"
#include "ExecuteStatement.h"
#include "MessageBox.h"
#include "Resources.h"
#include "SqlText.h"
#include "TypedListCtrl.h"

namespace {
CodeListSpec BudgetYearSpec()
{
    CodeListSpec spec;
    spec.helpId = CBudgetYearMainMaintPage::IDD;
    spec.headings = QStringLiteral("Budget Year,Start Date,End Date ,Periods,");
    spec.selectSql = QStringLiteral("ValidBudgetYear WHERE BudgetYear = ?");
    spec.makeSet = [] { return std::make_unique<CBudgetYearSet>(); };
    spec.columns = {CodeColumn(&CBudgetYearSet::m_BudgetYear, CTypedListCtrl::kString),
                    CodeColumn(&CBudgetYearSet::m_StartDate, CTypedListCtrl::kDate),
                    CodeColumn(&CBudgetYearSet::m_EndDate, CTypedListCtrl::kDate),
                    CodeColumn(&CBudgetYearSet::m_Periods, CTypedListCtrl::kNumber)};
    spec.record = [](CBaseSet* set, const QString& mode) {
        CBudgetYearMaintSheet sheet;
        sheet.m_strMode = mode;
        sheet.m_pSet = set;
        return sheet.DoModal() == IDOK;
    };
    return spec;
}
} // namespace

CBudgetYearList::CBudgetYearList(QWidget* parent) : CCodeList(BudgetYearSpec(), parent) {}

void CBudgetYearList::OnDelete()
{
    CTypedListCtrl* list = GetListCtrl();
    const int row = list->GetSelectedRow();
    if (row < 0) {
        AfxMessageBox(LoadResString(197), MB_OK);
        return;
    }
    const QString year = list->GetCellText(row, 0);
    if (!CanChangeBudgetYear(year, true) || AfxMessageBox(LoadResString(223), MB_YESNO) != IDYES)
        return;
    // The year's row is deleted first, which holds it until the transaction ends; the training
    // budgets that name it are then counted again, so that one added while the question stood
    // refuses the delete in the same words. Its periods go with it.
    if (!SaveInOneTransaction([&](CDatabase&) {
            return ExecuteStatement(QStringLiteral("DELETE FROM ValidBudgetYear WHERE BudgetYear = ?"), {year}) &&
                   HoldTablesFromWriters({QStringLiteral("TrainingBudget")}) && CanChangeBudgetYear(year, true) &&
                   ExecuteStatement(QStringLiteral("DELETE FROM ValidBudgetYearPeriod WHERE BudgetYear = ?"), {year});
        }))
        return;
    list->DeleteRow(row);
    UpdateButtons(list);
    list->SelectRow(row - 1);
}
