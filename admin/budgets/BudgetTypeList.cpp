/*
 * Describes the ValidBudgetType table to CCodeList through a spec and adds no behaviour of its
 * own.
 */
#include "BudgetTypeList.h"

#include "CodeReferences.h"
#include "FlagCodeList.h"

// The layout has no Picked call, so unlike a budget holder the type has no lookup attached.
CBudgetTypeList::CBudgetTypeList(QWidget* parent)
    : CCodeList(MakeFlagCodeListSpec(
                    {QStringLiteral("ValidBudgetType"),
                     QStringLiteral("BudgetType"),
                     QStringLiteral("Budget Type                 ,In Use,"),
                     CCodeMaintPage::Layout(368, 1475, 50, QStringLiteral("Budget Type must be entered.")),
                     207,
                     CodeUses(QStringLiteral("ValidBudgetType")),
                     239,
                     240}),
                parent)
{
}
