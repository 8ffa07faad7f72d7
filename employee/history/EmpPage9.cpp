/*
 * Lists company cars and finds the selected one again by its issue date. The date goes into column
 * 0 when a line is added and comes back out of it in GetSelectedRecord, so no separate key is kept
 * beside the list.
 */
#include "EmpPage9.h"

#include "SqlText.h"
#include "TypedListCtrl.h"

CEmpPage9::CEmpPage9()
    : CHistoryPageOf(
          326, QStringLiteral("Date Issued,Make     ,Model    ,Reg.      ,Returned,Closed,"),
          QStringLiteral(
              "[e-carhistory] where [e-carhistory].empid = %1 order by [e-carhistory].DateIssued DESC"),
          QStringLiteral("Do you want to permanently delete this car history record?"), 351)
{
}

// The recordset must be a CCarHisSet, as the cast is unchecked. An update refreshes columns 1 to 5
// and skips the issue date, which the dialog locks for a loaded record.
void CEmpPage9::AddRow(int index, CRecordset* recordset, const QString& mode)
{
    const auto* set = static_cast<CCarHisSet*>(recordset);
    CTypedListCtrl* list = List();
    const bool add = mode == QLatin1String("ADD");
    if (add)
        list->SetTextCell(index, 0, set->m_DateIssued, CTypedListCtrl::kDate);
    list->SetTextCell(index, 1, set->m_Make);
    list->SetTextCell(index, 2, set->m_Model);
    list->SetTextCell(index, 3, set->m_RegNo);
    list->SetTextCell(index, 4, set->m_DateReturned, CTypedListCtrl::kDate);
    list->SetNumericCell(index, 5, set->m_Closed ? 1 : 0, CTypedListCtrl::kBool, QStringLiteral("Yes"),
                         QStringLiteral("No"));
}

bool CEmpPage9::GetSelectedRecord(CRecordset* set, int* index)
{
    // Only the date is taken from the line; make, model and registration play no part in finding
    // the row.
    return OpenSelected(set, index, QStringLiteral("[e-carhistory]"), [this](int row) {
        return QStringLiteral("[e-carhistory].DateIssued = %1")
            .arg(ShownDateToSql(List()->GetCellText(row, 0)));
    });
}
