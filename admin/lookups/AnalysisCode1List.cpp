/*
 * Describes one table of codes to the shared list class, which does the reading, editing and
 * deleting. CodeUses names the places searched before a delete, and a code found there is kept.
 */
#include "AnalysisCode1List.h"

#include "CodeReferences.h"
#include "FlagCodeList.h"

CAnalysisCode1List::CAnalysisCode1List(QWidget* parent)
    : CCodeList(MakeFlagCodeListSpec(
                    {QStringLiteral("ValidAnalysisCode1"),
                     QStringLiteral("AnalysisCode1"),
                     QStringLiteral("Analysis Code 1               ,In Use,"),
                     CCodeMaintPage::Layout(359, 1479, 20, QStringLiteral("Analysis Code must be entered.")),
                     208,
                     CodeUses(QStringLiteral("ValidAnalysisCode1")),
                     243,
                     244}),
                parent)
{
}
