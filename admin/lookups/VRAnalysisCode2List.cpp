/*
 * Builds the [ValidVRAnalysisCode2] list from a specification passed to CCodeList; it shares 1500
 * and 1501 with the AnalysisCode1 list, while the table, column, heading, layout numbers and 1503
 * differ.
 */
#include "VRAnalysisCode2List.h"

#include "CodeReferences.h"
#include "FlagCodeList.h"

CVRAnalysisCode2List::CVRAnalysisCode2List(QWidget* parent)
    : CCodeList(MakeFlagCodeListSpec(
                    {QStringLiteral("[ValidVRAnalysisCode2]"),
                     QStringLiteral("AnalysisCode2"),
                     QStringLiteral("#270#Analysis Code 2,In Use,"),
                     CCodeMaintPage::Layout(434, 1480, 50, QStringLiteral("Analysis Code must be entered.")),
                     1503,
                     CodeUses(QStringLiteral("ValidVRAnalysisCode2")),
                     1500,
                     1501}),
                parent)
{
}
