#pragma once

#include "CodeList.h"
#include "CodeMaintSheet.h"

#include <QStringList>

// A list of a code-and-flag table (training, budget and recruitment codes), its record
// edited in a one-page sheet. Every statement selects a row by its code alone.
struct FlagCodeList
{
    QString table;      // as the statements name it: ValidCostType, [ValidVRCostType]
    QString codeColumn; // unbracketed
    QString headings;
    CCodeMaintPage::Layout page; // its template id is the list's help id
    int sheetCaptionId = 0;
    QStringList inUse; // tables with their conditions, %1 the code
    int inUseMessageId = 0;
    int questionId = 0;
};

CodeListSpec MakeFlagCodeListSpec(const FlagCodeList& list);
