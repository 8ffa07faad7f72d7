/*
 * Fills the job history list and finds the job behind a selected row. The pay shown beside a job
 * is not part of the job record but is looked up by its dates.
 */
#include "EmpPage12.h"

#include "HistoryRecordDlg.h"
#include "SalarySet.h"
#include "TypedListCtrl.h"

CEmpPage12::CEmpPage12()
    : CHistoryPageOf(329, QStringLiteral("From    ,To       ,Post          ,#R#Pay      ,Notes            ,"),
                     QStringLiteral("[e-jobs] where [e-jobs].empid = %1 order by [e-jobs].datefrom DESC"),
                     QStringLiteral("Do you want to permanently delete this job record ?"), 0)
{
}

bool CEmpPage12::GetSelectedRecord(CRecordset* set, int* index)
{
    return OpenSelected(set, index, QStringLiteral("[e-jobs]"), [this](int row) {
        // The start date is read back from column 0 as shown, so that cell must keep a date
        // ShownDateToSql can convert.
        return QStringLiteral("[e-jobs].datefrom = %1").arg(ShownDateToSql(List()->GetCellText(row, 0)));
    });
}

void CEmpPage12::AddRow(int index, CRecordset* recordset, const QString& mode)
{
    const auto* set = static_cast<CJobSet*>(recordset);
    CTypedListCtrl* list = List();
    // In other modes the row keeps its start date, the key by which GetSelectedRecord finds it.
    if (mode == QLatin1String("ADD"))
        list->SetTextCell(index, 0, set->m_datefrom, CTypedListCtrl::kDate);
    list->SetTextCell(index, 1, set->m_dateto, CTypedListCtrl::kDate);
    list->SetTextCell(index, 2, set->m_position);
    CSalarySet pay;
    // Hidden pay masks an amount that was found; a job without overlapping pay says so to every
    // user.
    if (CSalarySet::OpenOverlapping(pay, set->m_empid, set->m_datefrom, set->m_dateto))
        list->SetTextCell(index, 3,
                          CHistoryRecordDlg::IsPayHidden() ? CHistoryRecordDlg::kHiddenPay
                                                           : FormatCurrency(pay.m_pay));
    else
        list->SetTextCell(index, 3, QStringLiteral("No Pay record"));
    list->SetTextCell(index, 4, set->m_notes);
}
