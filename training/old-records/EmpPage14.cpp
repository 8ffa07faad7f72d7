/*
 * Shows the employee's old training records as a history list and finds the record behind a
 * selected row. The base class gets the headings, query and delete question; AddRow writes the
 * cells, and GetSelectedRecord later reads the date and code back from them.
 */
#include "EmpPage14.h"

#include "SqlText.h"
#include "TypedListCtrl.h"

CEmpPage14::CEmpPage14()
    : CHistoryPageOf(331, QStringLiteral("Course Date,Course      ,Duration,Internal,#R#Cost,#R#Expenses,"),
                     QStringLiteral("[e-training] where [e-training].empid = %1 order by [e-training].CourseDate DESC"),
                     QStringLiteral("Do you want to permanently delete this training record?"), 0)
{
}

void CEmpPage14::AddRow(int index, CRecordset* recordset, const QString& mode)
{
    const auto* set = static_cast<CTrainSet*>(recordset);
    CTypedListCtrl* list = List();
    // Date and code are the key and cannot change on an edit, so an updated row only has its other
    // cells rewritten.
    if (mode == QLatin1String("ADD")) {
        list->SetTextCell(index, 0, set->m_CourseDate, CTypedListCtrl::kDate);
        list->SetTextCell(index, 1, set->m_CourseCode);
    }
    list->SetNumericCell(index, 2, set->m_DurationDays, CTypedListCtrl::kNumber);
    list->SetNumericCell(index, 3, set->m_Type ? 1 : 0, CTypedListCtrl::kBool, QStringLiteral("Yes"),
                         QStringLiteral("No"));
    list->SetNumericCell(index, 4, set->m_Cost, CTypedListCtrl::kMoney);
    list->SetNumericCell(index, 5, set->m_Expenses, CTypedListCtrl::kMoney);
}

// Cells 0 and 1 must stay the date and the code, as AddRow writes them. The shown date is
// converted to SQL text and placed in the condition, while the code is bound as the parameter.
bool CEmpPage14::GetSelectedRecord(CRecordset* set, int* index)
{
    return OpenSelected(
        set, index, QStringLiteral("[e-training]"),
        [this](int row) {
            return QStringLiteral("[e-training].CourseDate = %1 and [e-training].CourseCode = ?")
                .arg(ShownDateToSql(List()->GetCellText(row, 0)));
        },
        [this](int row) { return std::vector<QVariant>{List()->GetCellText(row, 1)}; });
}
