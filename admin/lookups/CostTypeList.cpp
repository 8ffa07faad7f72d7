/*
 * Describes ValidCostType to MakeFlagCodeListSpec and gives the result to CCodeList; template 387
 * doubles as the help id, and a code has at most 20 characters and may not be empty.
 */
#include "CostTypeList.h"

#include "CodeReferences.h"
#include "FlagCodeList.h"

CCostTypeList::CCostTypeList(QWidget* parent)
    : CCodeList(MakeFlagCodeListSpec(
                    {QStringLiteral("ValidCostType"),
                     QStringLiteral("CostType"),
                     QStringLiteral("Cost Type                    ,In Use,"),
                     CCodeMaintPage::Layout(387, 1477, 20, QStringLiteral("Cost Type must be entered.")),
                     206,
                     CodeUses(QStringLiteral("ValidCostType")),
                     241,
                     242}),
                parent)
{
}
