/*
 * Lists qualifications and finds the selected one again by two codes rather than a date. AddRow
 * puts the qualification code in column 0 and the subject code in column 1, and GetSelectedRecord
 * reads both cells back as the key.
 */
#include "EmpPage23.h"

#include "SqlText.h"
#include "TypedListCtrl.h"

CEmpPage23::CEmpPage23()
    : CHistoryPageOf(340, QStringLiteral("Qualification,Subject  ,Date Passed,Grade   ,Notes        ,"),
                     QStringLiteral("[e-qualifications] where [e-qualifications].empid = %1 order by "
                                    "[e-qualifications].DatePassed DESC"),
                     QStringLiteral("Do you want to permanently delete this qualification record ?"), 0)
{
}

void CEmpPage23::AddRow(int index, CRecordset* recordset, const QString& mode)
{
    const auto* set = static_cast<CQualificationSet*>(recordset);
    CTypedListCtrl* list = List();
    const bool add = mode == QLatin1String("ADD");
    // Both key cells are written only for a new line; an update rewrites columns 2 to 4 in place.
    if (add)
        list->SetTextCell(index, 0, set->m_QualCode);
    if (add)
        list->SetTextCell(index, 1, set->m_SubjectCode);
    list->SetTextCell(index, 2, set->m_DatePassed, CTypedListCtrl::kDate);
    list->SetTextCell(index, 3, set->m_Grade);
    list->SetTextCell(index, 4, set->m_Notes);
}

bool CEmpPage23::GetSelectedRecord(CRecordset* set, int* index)
{
    return OpenSelected(
        set, index, QStringLiteral("[e-qualifications]"),
        [](int) { return QStringLiteral("[e-qualifications].QualCode = ? and [e-qualifications].SubjectCode = ?"); },
        [this](int row) {
            // The values fill the question marks in order: cell 0 for QualCode, cell 1 for
            // SubjectCode. Being bound, a code with an apostrophe in it cannot break the SQL text.
            return std::vector<QVariant>{List()->GetCellText(row, 0), List()->GetCellText(row, 1)};
        });
}
