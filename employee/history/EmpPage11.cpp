/*
 * Fills the grievance list and leads from a selected line back to its row. Column 0 holds the
 * grievance date, the only value GetSelectedRecord takes from the list, so moving that column
 * means changing both methods and the headings.
 */
#include "EmpPage11.h"

#include "SqlText.h"
#include "TypedListCtrl.h"

CEmpPage11::CEmpPage11()
    : CHistoryPageOf(328, QStringLiteral("Date    ,Details     ,To Be Actioned By,Action Date,Closed,"),
                     QStringLiteral("[e-griev] where [e-griev].empid = %1 order by [e-griev].grdate DESC"),
                     QStringLiteral("Do you want to permanently delete this grievance record?"), 346)
{
}

void CEmpPage11::AddRow(int index, CRecordset* recordset, const QString& mode)
{
    const auto* set = static_cast<CGrievanceSet*>(recordset);
    CTypedListCtrl* list = List();
    const bool add = mode == QLatin1String("ADD");
    // Written for a new line only, because the dialog does not let the date of a loaded grievance
    // change.
    if (add)
        list->SetTextCell(index, 0, set->m_grdate, CTypedListCtrl::kDate);
    list->SetTextCell(index, 1, set->m_details);
    list->SetTextCell(index, 2, set->m_ToBeActionedBy);
    list->SetTextCell(index, 3, set->m_ActionByDate, CTypedListCtrl::kDate);
    // A closed grievance goes in as 1 with the text "Yes", an open one as 0 with "No".
    list->SetNumericCell(index, 4, set->m_closed ? 1 : 0, CTypedListCtrl::kBool, QStringLiteral("Yes"),
                         QStringLiteral("No"));
}

bool CEmpPage11::GetSelectedRecord(CRecordset* set, int* index)
{
    return OpenSelected(set, index, QStringLiteral("[e-griev]"), [this](int row) {
        return QStringLiteral("[e-griev].grdate = %1").arg(ShownDateToSql(List()->GetCellText(row, 0)));
    });
}
