/*
 * Supplies only a spec to CCodeList, which runs the list from it: table and column, headings,
 * entry page and the references to ValidBudgetHolder.
 */
#include "BudgetHolderList.h"

#include "EmployeeLookup.h"
#include "CodeReferences.h"
#include "FlagCodeList.h"

// Picked ties control 1576 on the entry page to the employee lookup.
CBudgetHolderList::CBudgetHolderList(QWidget* parent)
    : CCodeList(MakeFlagCodeListSpec(
                    {QStringLiteral("ValidBudgetHolder"),
                     QStringLiteral("BudgetHolder"),
                     QStringLiteral("Budget Holder                 ,In Use,"),
                     CCodeMaintPage::Layout(371, 1481, 50, QStringLiteral("Budget Holder must be entered."))
                         .Picked(1576, LookUpEmployeeName),
                     210,
                     CodeUses(QStringLiteral("ValidBudgetHolder")),
                     237,
                     238}),
                parent)
{
}
