/*
 * Lists the training budgets and runs their addition, change and deletion. The add and update
 * commands hand a record set and a routine to the base list, and the routine opens the sheet on
 * that set. A row's first three cells are the budget's key, from which the stored record is found
 * again. Deletion checks for costs before asking the user and again inside the transaction, and
 * the row leaves the list only once the transaction has succeeded.
 */
#include "TrainingBudgetList.h"

#include "ExecuteStatement.h"
#include "MessageBox.h"
#include "NewTrainingBudgetDlg.h"
#include "PendingCaption.h"
#include "Resources.h"
#include "SqlText.h"
#include "TotalSets.h"
#include "TrainingBudgetMaintSheet.h"
#include "TrainingBudgetSet.h"
#include "TypedListCtrl.h"
#include "WaitCursor.h"

bool AddTrainingBudget(CBaseSet* set)
{
    CNewTrainingBudgetDlg key;
    // Cancelling the key dialog ends the addition before any sheet is made.
    if (key.DoModal() != IDOK)
        return false;
    CTrainingBudgetMaintSheet sheet;
    sheet.m_strMode = QStringLiteral("ADD");
    sheet.m_pSet = set;
    // The key goes straight into the main page's members, since the new budget has no stored
    // record to load it from.
    sheet.m_mainPage.m_strYear = key.m_strYear;
    sheet.m_mainPage.m_strHolder = key.m_strHolder;
    sheet.m_mainPage.m_strType = key.m_strType;
    return sheet.DoModal() == IDOK;
}

bool EditTrainingBudget(CBaseSet* set)
{
    CTrainingBudgetMaintSheet sheet;
    sheet.m_strMode = QStringLiteral("UPDATE");
    sheet.m_pSet = set;
    return sheet.DoModal() == IDOK;
}

CTrainingBudgetList::CTrainingBudgetList(QWidget* parent) : CBaseList(IDD, parent)
{
    m_pList = GetDlgItem<CTypedListCtrl>(IDC_LIST);
    OnCommand(IDC_ADD, &CTrainingBudgetList::OnAdd);
    OnCommand(IDC_EDIT, &CTrainingBudgetList::OnUpdate);
    OnCommand(IDC_DELETE, &CTrainingBudgetList::OnDelete);
}

CTrainingBudgetList::~CTrainingBudgetList() = default;

void CTrainingBudgetList::OnInitialUpdate()
{
    CWaitCursor wait;
    TakePendingCaption(this);
    CBaseList::OnInitialUpdate();
    SetHelpId(HELP_ID);
    // The column order is relied on elsewhere: AddRow writes the cells by number and
    // GetSelectedRecord reads the key from columns 0 to 2.
    m_pList->SetColumns(QStringLiteral("Budget Year,Budget Holder,Budget Type,#R#Amount,"));
    ReadAgain(m_pList);
    m_pList->SelectRow(0);
}

void CTrainingBudgetList::ReadAgain(CTypedListCtrl* list)
{
    CTrainingBudgetSet budgets;
    // The join leaves out budgets whose year is not in ValidBudgetYear, and supplies the EndDate
    // that puts the latest year first.
    FillList(QStringLiteral("SELECT TrainingBudget.* FROM TrainingBudget, ValidBudgetYear WHERE "
                            "TrainingBudget.BudgetYear = ValidBudgetYear.BudgetYear ORDER BY EndDate DESC, "
                            "BudgetHolder, BudgetType"),
             &budgets, list);
}

CRecordset* CTrainingBudgetList::OnGetRecordset()
{
    // Made and opened on the first call, then kept; the list owns the set and callers get a plain
    // pointer.
    if (!m_pSet) {
        m_pSet = std::make_unique<CTrainingBudgetSet>();
        OpenSet(QString(), m_pSet.get());
    }
    return m_pSet.get();
}

void CTrainingBudgetList::AddRow(int index, CRecordset* set, const QString& mode)
{
    const auto* budget = static_cast<CTrainingBudgetSet*>(set);
    // Only "ADD" writes the year cell; in another mode the row keeps the year it has.
    if (mode == QLatin1String("ADD"))
        m_pList->SetTextCell(index, 0, budget->m_BudgetYear);
    m_pList->SetTextCell(index, 1, budget->m_BudgetHolder);
    m_pList->SetTextCell(index, 2, budget->m_BudgetType);
    m_pList->SetNumericCell(index, 3, budget->m_TrainingBudget, CTypedListCtrl::kCurrency);
}

bool CTrainingBudgetList::GetSelectedRecord(CRecordset* set, int* index)
{
    *index = m_pList->GetSelectedRow();
    if (*index < 0) {
        AfxMessageBox(LoadResString(197), MB_OK);
        return false;
    }
    // The set is closed first so that it can be reopened with this row's key as its parameters.
    set->Close();
    // The values follow the order of the question marks in the query: year, holder, type.
    set->m_params = {m_pList->GetCellText(*index, 0), m_pList->GetCellText(*index, 1), m_pList->GetCellText(*index, 2)};
    return OpenSet(QStringLiteral("SELECT * FROM TrainingBudget WHERE BudgetYear = ? AND BudgetHolder = ? AND BudgetType = ?"),
                   set);
}

void CTrainingBudgetList::OnAdd()
{
    CTrainingBudgetSet set;
    AddRecord(&set, m_pList, &AddTrainingBudget);
}

void CTrainingBudgetList::OnUpdate()
{
    CTrainingBudgetSet set;
    EditRecord(&set, m_pList, &EditTrainingBudget);
}

void CTrainingBudgetList::OnDelete()
{
    CTrainingBudgetSet budget;
    int index = -1;
    // Opening the record can succeed and still find no row, when another user has deleted the
    // budget; TellIfGone deals with that case.
    if (!GetSelectedRecord(&budget, &index) || TellIfGone(&budget, m_pList, index))
        return;
    const ReadAgainAfterRefusal readAgain(*this, m_pList);
    // The key is copied out because the set is closed before the checks and the deletes use it.
    const QString holder = budget.m_BudgetHolder;
    const QString type = budget.m_BudgetType;
    const QString year = budget.m_BudgetYear;
    budget.Close();

    // Costs of the budget's holder and type within its year keep it, whichever year they
    // were booked to; a check that cannot run keeps it too.
    if (HasCosts(holder, type, year))
        return;
    if (AfxMessageBox(LoadResString(236), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;

    // The budget goes with its periods, both or neither. Its row is deleted first, which holds
    // it until the transaction ends; its costs are then counted again, so that one booked
    // while the question stood refuses the delete in the same words.
    const QString key = QStringLiteral("BudgetHolder = ? AND BudgetType = ? AND BudgetYear = ?");
    // Same order as the question marks in key, which is holder, type, year and not the year-first
    // order of GetSelectedRecord.
    const std::vector<QVariant> keyValues{holder, type, year};
    // The chain stops at the first step that fails, and SaveInOneTransaction then reports failure.
    // The cost tables are held before the second count, so no cost can be added between that count
    // and the end of the transaction.
    if (!SaveInOneTransaction([&](CDatabase&) {
            return ExecuteStatement(QStringLiteral("DELETE FROM TrainingBudget WHERE ") + key, keyValues) &&
                   HoldTablesFromWriters(CostTables()) && !HasCosts(holder, type, year) &&
                   ExecuteStatement(QStringLiteral("DELETE FROM Period_TrainingBudget WHERE ") + key, keyValues);
        }))
        return;
    m_pList->DeleteRow(index);
    UpdateButtons(m_pList);
    // Selects the row above the deleted one: after row 3 goes, row 2 is selected.
    m_pList->SelectRow(index - 1);
}

bool CTrainingBudgetList::HasCosts(const QString& holder, const QString& type, const QString& year) const
{
    for (const QString& table : CostTables()) {
        // Both ends of the year count: for a year from 1 April to 31 March, a cost dated 1 April
        // keeps the budget. The year is bound twice, once for each subquery; only the table name
        // is put into the text.
        const long costs = CountRows(
            QStringLiteral("%1 WHERE BudgetHolder = ? AND BudgetType = ? AND [Date] >= (SELECT StartDate FROM "
                           "ValidBudgetYear WHERE BudgetYear = ?) AND [Date] <= (SELECT EndDate FROM ValidBudgetYear "
                           "WHERE BudgetYear = ?)")
                .arg(table),
            {holder, type, year, year});
        // A negative count means the query failed, which is treated as having costs so that the
        // budget is kept.
        if (costs < 0)
            return true;
        if (costs > 0) {
            AfxMessageBox(LoadResString(235), MB_OK);
            return true;
        }
    }
    return false;
}

QStringList CTrainingBudgetList::CostTables()
{
    // OnDelete holds these same tables and HasCosts counts in them, so a table added here joins
    // both steps.
    return {QStringLiteral("DiariedCourse_Cost"), QStringLiteral("DelegatePlace_Cost")};
}
