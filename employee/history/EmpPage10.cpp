/*
 * Lists an employee's disciplinary actions and finds the stored row behind the selected line. The
 * list itself carries the key: AddRow writes the action date into column 0 and GetSelectedRecord
 * reads it back from there. The headings in the constructor and the column numbers in AddRow must
 * keep the same order.
 */
#include "EmpPage10.h"

#include "SqlText.h"
#include "TypedListCtrl.h"

CEmpPage10::CEmpPage10()
    : CHistoryPageOf(
          327, QStringLiteral("Action Date,Problem      ,Action Type  ,Appeal Date,Closed,"),
          QStringLiteral(
              "[e-discipline] where [e-discipline].empid = %1 order by [e-discipline].ActDate DESC"),
          QStringLiteral("Do you want to permanently delete this disciplinary record?"), 347)
{
}

void CEmpPage10::AddRow(int index, CRecordset* recordset, const QString& mode)
{
    const auto* set = static_cast<CDiscipSet*>(recordset);
    CTypedListCtrl* list = List();
    const bool add = mode == QLatin1String("ADD");
    // The date is the row's key and is locked in the dialog for a loaded record, so an update
    // leaves this cell alone.
    if (add)
        list->SetTextCell(index, 0, set->m_ActDate, CTypedListCtrl::kDate);
    list->SetTextCell(index, 1, set->m_ProblemDesc);
    list->SetTextCell(index, 2, set->m_ActType);
    list->SetTextCell(index, 3, set->m_AppealDate, CTypedListCtrl::kDate);
    list->SetNumericCell(index, 4, set->m_closed ? 1 : 0, CTypedListCtrl::kBool, QStringLiteral("Yes"),
                         QStringLiteral("No"));
}

bool CEmpPage10::GetSelectedRecord(CRecordset* set, int* index)
{
    // The cell holds the date as shown, hence ShownDateToSql and not the stored form's conversion.
    return OpenSelected(set, index, QStringLiteral("[e-discipline]"), [this](int row) {
        return QStringLiteral("[e-discipline].ActDate = %1").arg(ShownDateToSql(List()->GetCellText(row, 0)));
    });
}
