#include "CostTypeList.h"

#include "FlagCodeList.h"

CCostTypeList::CCostTypeList(QWidget* parent)
    : CCodeList(MakeFlagCodeListSpec(
                    {QStringLiteral("ValidCostType"),
                     QStringLiteral("CostType"),
                     QStringLiteral("Cost Type                    ,In Use,"),
                     CCodeMaintPage::Layout(387, 1477, 20, QStringLiteral("Cost Type must be entered.")),
                     206,
                     {QStringLiteral("DiariedCourse_Cost WHERE CostType = '%1'"),
                      QStringLiteral("DelegatePlace_Cost WHERE CostType = '%1'")},
                     241,
                     242}),
                parent)
{
}
