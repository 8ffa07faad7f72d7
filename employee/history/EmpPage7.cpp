/*
 * Lists appraisals and finds the row behind the selected line by its review date. That date is
 * both the first column and the key read back from the list, so the cell must go on holding the
 * date as ShownDateToSql expects it.
 */
#include "EmpPage7.h"

#include "SqlText.h"
#include "TypedListCtrl.h"

CEmpPage7::CEmpPage7()
    : CHistoryPageOf(
          324, QStringLiteral("Review Date,Reviewer    ,Notes        ,Next Review,Closed,"),
          QStringLiteral("[e-appraisal] where [e-appraisal].empid = %1 order by [e-appraisal].rdate DESC"),
          QStringLiteral("Do you want to permanently delete this appraisal?"), 345)
{
}

void CEmpPage7::AddRow(int index, CRecordset* recordset, const QString& mode)
{
    const auto* set = static_cast<CAppraisalSet*>(recordset);
    CTypedListCtrl* list = List();
    const bool add = mode == QLatin1String("ADD");
    // An update rewrites columns 1 to 4 and keeps the review date that was set when the line was
    // added.
    if (add)
        list->SetTextCell(index, 0, set->m_rdate, CTypedListCtrl::kDate);
    list->SetTextCell(index, 1, set->m_doneby);
    list->SetTextCell(index, 2, set->m_notes);
    list->SetTextCell(index, 3, set->m_nextrdate, CTypedListCtrl::kDate);
    list->SetNumericCell(index, 4, set->m_closed ? 1 : 0, CTypedListCtrl::kBool, QStringLiteral("Yes"),
                         QStringLiteral("No"));
}

// The row number handed to the lambda picks the line whose first cell supplies the key.
bool CEmpPage7::GetSelectedRecord(CRecordset* set, int* index)
{
    return OpenSelected(set, index, QStringLiteral("[e-appraisal]"), [this](int row) {
        return QStringLiteral("[e-appraisal].rdate = %1").arg(ShownDateToSql(List()->GetCellText(row, 0)));
    });
}
