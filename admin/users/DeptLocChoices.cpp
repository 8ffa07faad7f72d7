/*
 * Fills the department and location combos through one helper, so that both offer the same two
 * special choices above their codes.
 */
#include "DeptLocChoices.h"

#include "DeptLoc.h"
#include "LookupCombo.h"
#include "TabSet.h"

namespace {

void fillCodes(CLookupCombo* combo, const QString& sql)
{
    CTabSet codes;
    combo->FillFromRecordset(codes, &codes.m_keyfield, 0, sql, false, true);
    // Both inserts go to the top, so the later one ends up first and index 0 is "<<ALL>>".
    combo->insertItem(0, CDeptLoc::kBlank);
    combo->insertItem(0, CDeptLoc::kAll);
    combo->setCurrentIndex(0);
    // A criterion unless its window says where it stores the choice.
    BindNoColumn(combo);
}

} // namespace

void FillDeptChoiceCombo(CLookupCombo* combo)
{
    fillCodes(combo, QStringLiteral("SELECT [DeptCode] AS [keyfield] FROM [v-dept] ORDER BY [DeptCode]"));
}

void FillLocChoiceCombo(CLookupCombo* combo)
{
    fillCodes(combo, QStringLiteral("SELECT [LocCode] AS [keyfield] FROM [v-loc] ORDER BY [LocCode]"));
}
