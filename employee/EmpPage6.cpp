/*
 * Shows an employee's benefits as a history list and leads from a row back to its record. FillSql
 * selects the rows, AddRow writes each into six cells, and GetSelectedRecord rebuilds the key from
 * the cells; adding and editing go through the benefit dialog's functions.
 */
#include "EmpPage6.h"

#include "BenefitDlg.h"
#include "BenefitSet.h"
#include "SqlText.h"
#include "TypedListCtrl.h"

// The six headings stand for cells 0 to 5 of AddRow, so the two change together.
CEmpPage6::CEmpPage6()
    : CHistoryPage(323, QStringLiteral("Benefit     ,Start   ,End     ,Number,#R#Value  ,Notes           ,"),
                   QStringLiteral("Do you want to permanently delete this benefit?"), IDS_BENEFIT)
{
}

std::unique_ptr<CBaseSet> CEmpPage6::MakeSet() const
{
    return std::make_unique<CBenefitSet>();
}

QString CEmpPage6::FillSql(long empid) const
{
    return QStringLiteral("[e-benefit] where [e-benefit].empid = %1 order by [e-benefit].StartDate DESC").arg(empid);
}

bool CEmpPage6::AddRecordOf(CBaseSet* set)
{
    return AddBenefit(static_cast<CBenefitSet*>(set));
}

bool CEmpPage6::EditRecordOf(CBaseSet* set)
{
    return EditBenefit(static_cast<CBenefitSet*>(set));
}

CHistoryRecordDlg* CEmpPage6::MakeDialog()
{
    return new CBenefitDlg;
}

void CEmpPage6::AddRow(int index, CRecordset* recordset, const QString& mode)
{
    const auto* set = static_cast<CBenefitSet*>(recordset);
    CTypedListCtrl* list = List();
    // The code is part of the key, which the dialog locks for a stored benefit, so it is written
    // only when the row is new.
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
    // Cells 0 and 1 hold the key as shown, so the code has its quotes escaped and the date is
    // turned back into SQL. Passing both to one arg call keeps a "%2" inside a code from being
    // replaced.
    return OpenSelected(set, index, QStringLiteral("[e-benefit]"), [this](int row) {
        return QStringLiteral("[e-benefit].BenCode = '%1' and [e-benefit].StartDate = %2")
            .arg(EscapeSqlQuotes(List()->GetCellText(row, 0)), ShownDateToSql(List()->GetCellText(row, 1)));
    });
}
