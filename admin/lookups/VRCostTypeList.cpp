/*
 * Supplies CCodeList with the specification for [ValidVRCostType]; the table's name is given
 * twice, in brackets as the table to list and bare as the argument to CodeUses.
 */
#include "VRCostTypeList.h"

#include "CodeReferences.h"
#include "FlagCodeList.h"

CVRCostTypeList::CVRCostTypeList(QWidget* parent)
    : CCodeList(MakeFlagCodeListSpec(
                    {QStringLiteral("[ValidVRCostType]"),
                     QStringLiteral("CostType"),
                     QStringLiteral("#270#Cost Type,In Use,"),
                     CCodeMaintPage::Layout(453, 1477, 50, QStringLiteral("Cost Type must be entered.")),
                     1510,
                     CodeUses(QStringLiteral("ValidVRCostType")),
                     1511,
                     1512}),
                parent)
{
}
