/*
 * Sets up the shared code list for a table of codes with an In Use flag. A code still found in the
 * places CodeUses names is refused deletion with the message given here.
 */
#include "AnalysisCode2List.h"

#include "CodeReferences.h"
#include "FlagCodeList.h"

CAnalysisCode2List::CAnalysisCode2List(QWidget* parent)
    : CCodeList(MakeFlagCodeListSpec(
                    {QStringLiteral("ValidAnalysisCode2"),
                     QStringLiteral("AnalysisCode2"),
                     QStringLiteral("Analysis Code 2               ,In Use,"),
                     CCodeMaintPage::Layout(358, 1480, 20, QStringLiteral("Analysis Code must be entered.")),
                     209,
                     CodeUses(QStringLiteral("ValidAnalysisCode2")),
                     243,
                     244}),
                parent)
{
}
