/*
 * Lists an employee's absences and translates between rows and records in both directions: AddRow
 * writes a record into the cells, and GetSelectedRecord builds a query from the cells to find the
 * record again. The column order in the constructor's heading text, the cell numbers in AddRow and
 * those read back must therefore agree.
 */
#include "EmpPage8.h"

#include "SqlText.h"
#include "TypedListCtrl.h"

CEmpPage8::CEmpPage8()
    : CHistoryPageOf(
          325, QStringLiteral("Reason      ,Start   ,End     ,#R#Days  ,Comments              ,"),
          QStringLiteral("[e-absence] where [e-absence].empid = %1 order by [e-absence].datefrom DESC"),
          QStringLiteral("Do you want to permanently delete this absence record ?"), 0)
{
}

bool CEmpPage8::GetSelectedRecord(CRecordset* set, int* index)
{
    return OpenSelected(
        set, index, QStringLiteral("[e-absence]"),
        [this](int row) {
            // An empty text is stored as NULL, which no comparison with '' finds.
            const QString byReason = List()->GetCellText(row, 0).isEmpty()
                                         ? QStringLiteral("[e-absence].absreason is null")
                                         : QStringLiteral("[e-absence].absreason = ?");
            return QStringLiteral("%1 and [e-absence].datefrom = %2")
                .arg(byReason, ShownDateToSql(List()->GetCellText(row, 1)));
        },
        [this](int row) {
            // Supplies one value for the ? above, or none when the condition is "is null"; the two
            // functions must test the reason alike.
            const QString reason = List()->GetCellText(row, 0);
            return reason.isEmpty() ? std::vector<QVariant>{} : std::vector<QVariant>{reason};
        });
}

void CEmpPage8::AddRow(int index, CRecordset* recordset, const QString& mode)
{
    const auto* set = static_cast<CAbsenceSet*>(recordset);
    CTypedListCtrl* list = List();
    // The reason is written just for a new row, since the dialog keeps an existing absence's
    // reason.
    if (mode == QLatin1String("ADD"))
        list->SetTextCell(index, 0, set->m_absreason);
    list->SetTextCell(index, 1, set->m_datefrom, CTypedListCtrl::kDate);
    list->SetTextCell(index, 2, set->m_OpenEnded ? QString() : set->m_dateto, CTypedListCtrl::kDate);
    list->SetTextCell(index, 3, QString::number(set->m_noofdays, 'f', 2));
    // A row shows the first line only: "Flu\r\nback Monday" appears as "Flu".
    list->SetTextCell(index, 4, set->m_comments.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r')));
}
