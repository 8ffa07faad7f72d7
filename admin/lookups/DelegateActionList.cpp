/*
 * Describes ValidDelegateAction to MakeFlagCodeListSpec and gives the result to CCodeList; the
 * last two ids go by position, the in-use message (267) before the delete question (266).
 */
#include "DelegateActionList.h"

#include "CodeReferences.h"
#include "FlagCodeList.h"

CDelegateActionList::CDelegateActionList(QWidget* parent)
    : CCodeList(
          MakeFlagCodeListSpec({QStringLiteral("ValidDelegateAction"),
                                QStringLiteral("DelegateAction"),
                                QStringLiteral("Delegate Action               ,In Use,"),
                                CCodeMaintPage::Layout(143, 156, 50),
                                265,
                                CodeUses(QStringLiteral("ValidDelegateAction")),
                                267,
                                266}),
          parent)
{
}
