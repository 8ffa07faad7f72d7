/*
 * Lists benefits and finds the selected one again by its code and start date, read back from
 * columns 0 and 1. A change to the column order must be made in the headings, in AddRow and in
 * GetSelectedRecord together.
 */
#include "EmpPage6.h"

#include "SqlText.h"
#include "TypedListCtrl.h"

CEmpPage6::CEmpPage6()
    : CHistoryPageOf(
          323, QStringLiteral("Benefit     ,Start   ,End     ,Number,#R#Value  ,Notes           ,"),
          QStringLiteral("[e-benefit] where [e-benefit].empid = %1 order by [e-benefit].StartDate DESC"),
          QStringLiteral("Do you want to permanently delete this benefit?"), IDS_BENEFIT)
{
}

void CEmpPage6::AddRow(int index, CRecordset* recordset, const QString& mode)
{
    const auto* set = static_cast<CBenefitSet*>(recordset);
    CTypedListCtrl* list = List();
    // Only the code is left alone on an update; the start date, the other half of the key, is
    // written each time.
    if (mode == QLatin1String("ADD"))
        list->SetTextCell(index, 0, set->m_BenCode);
    list->SetTextCell(index, 1, set->m_StartDate, CTypedListCtrl::kDate);
    list->SetTextCell(index, 2, set->m_EndDate, CTypedListCtrl::kDate);
    list->SetNumericCell(index, 3, set->m_Number, CTypedListCtrl::kNumber);
    list->SetTextCell(index, 4, FormatCurrency(set->m_AnnualValue));
    list->SetTextCell(index, 5, set->m_notes);
}

bool CEmpPage6::GetSelectedRecord(CRecordset* set, int* index)
{
    return OpenSelected(
        set, index, QStringLiteral("[e-benefit]"),
        [this](int row) {
            // The code is bound through the question mark, while the date is put into the text as
            // SQL, so the list of values below holds one entry for one mark.
            return QStringLiteral("[e-benefit].BenCode = ? and [e-benefit].StartDate = %1")
                .arg(ShownDateToSql(List()->GetCellText(row, 1)));
        },
        [this](int row) { return std::vector<QVariant>{List()->GetCellText(row, 0)}; });
}
