#include "DelegateActionList.h"

#include "FlagCodeList.h"

CDelegateActionList::CDelegateActionList(QWidget* parent)
    : CCodeList(
          MakeFlagCodeListSpec({QStringLiteral("ValidDelegateAction"),
                                QStringLiteral("DelegateAction"),
                                QStringLiteral("Delegate Action               ,In Use,"),
                                CCodeMaintPage::Layout(143, 156, 50),
                                265,
                                {QStringLiteral("DelegatePlace_DelegateAction WHERE DelegateAction = '%1'")},
                                267,
                                266}),
          parent)
{
}
