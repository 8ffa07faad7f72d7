/*
 * The constructor only fills a flag code list specification for [ValidVRAnalysisCode1] and hands
 * it to CCodeList; the uses come from CodeUses, which is given the table name without its
 * brackets.
 */
#include "VRAnalysisCode1List.h"

#include "CodeReferences.h"
#include "FlagCodeList.h"

CVRAnalysisCode1List::CVRAnalysisCode1List(QWidget* parent)
    : CCodeList(MakeFlagCodeListSpec(
                    {QStringLiteral("[ValidVRAnalysisCode1]"),
                     QStringLiteral("AnalysisCode1"),
                     QStringLiteral("#270#Analysis Code 1,In Use,"),
                     CCodeMaintPage::Layout(433, 1479, 50, QStringLiteral("Analysis Code must be entered.")),
                     1502,
                     CodeUses(QStringLiteral("ValidVRAnalysisCode1")),
                     1500,
                     1501}),
                parent)
{
}
