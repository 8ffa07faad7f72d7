/*
 * Fills the salary history list and finds the pay record behind a selected row. It mirrors the job
 * history: here the pay is the record's own and the post is looked up from a job with overlapping
 * dates.
 */
#include "EmpPage22.h"

#include "HistoryRecordDlg.h"
#include "JobSet.h"
#include "TypedListCtrl.h"

CEmpPage22::CEmpPage22()
    : CHistoryPageOf(
          339, QStringLiteral("From    ,To       ,#R#Pay      ,Post          ,Notes            ,"),
          QStringLiteral("[e-payhist] WHERE [e-payhist].empid = %1 ORDER BY [e-payhist].datefrom DESC"),
          QStringLiteral("Do you want to permanently delete this salary record ?"), 0)
{
}

bool CEmpPage22::GetSelectedRecord(CRecordset* set, int* index)
{
    return OpenSelected(set, index, QStringLiteral("[e-payhist]"), [this](int row) {
        // Column 0 serves as the key within the list, so its text must stay a shown date.
        return QStringLiteral("[e-payhist].datefrom = %1").arg(ShownDateToSql(List()->GetCellText(row, 0)));
    });
}

void CEmpPage22::AddRow(int index, CRecordset* recordset, const QString& mode)
{
    const auto* set = static_cast<CSalarySet*>(recordset);
    CTypedListCtrl* list = List();
    // An update leaves the start date cell as it was, and with it the row's link to its record.
    if (mode == QLatin1String("ADD"))
        list->SetTextCell(index, 0, set->m_datefrom, CTypedListCtrl::kDate);
    list->SetTextCell(index, 1, set->m_dateto, CTypedListCtrl::kDate);
    CJobSet job;
    // Cells are addressed by number, not by order of writing: 3 is Post and 2 is Pay, as in the
    // constructor's heading.
    list->SetTextCell(index, 3,
                      CJobSet::OpenOverlapping(job, set->m_empid, set->m_datefrom, set->m_dateto)
                          ? job.m_position
                          : QStringLiteral("No Job Record"));
    list->SetTextCell(index, 2,
                      CHistoryRecordDlg::IsPayHidden() ? CHistoryRecordDlg::kHiddenPay
                                                       : FormatCurrency(set->m_pay));
    list->SetTextCell(index, 4, set->m_notes);
}
