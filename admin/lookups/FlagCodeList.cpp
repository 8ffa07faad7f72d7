/*
 * Turns the short description of a code-and-flag table into the full CodeListSpec that CCodeList
 * works from, with CCodeFlagSet as its set and CCodeMaintSheet as its editor.
 */
#include "FlagCodeList.h"

#include "CodeFlagSet.h"
#include "Resources.h"
#include "TypedListCtrl.h"

CodeListSpec MakeFlagCodeListSpec(const FlagCodeList& list)
{
    CodeListSpec spec;
    spec.helpId = unsigned(list.page.templateId);
    spec.headings = list.headings;
    const QString column = list.codeColumn;
    // The column is bracketed when the table is: ValidCostType gives WHERE CostType = ?, while
    // [ValidVRCostType] gets its column in brackets too.
    const QString quoted =
        list.table.startsWith(QLatin1Char('[')) ? QLatin1Char('[') + column + QLatin1Char(']') : column;
    spec.listSql = QStringLiteral("SELECT * FROM %1").arg(list.table);
    spec.selectSql = QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(list.table, quoted);
    const QString table = list.table;
    // Captured by value, because the spec outlives the list passed in.
    spec.makeSet = [table, column] { return std::make_unique<CCodeFlagSet>(table, column); };
    spec.columns = {CodeColumn(&CCodeFlagSet::m_keyfield, CTypedListCtrl::kString),
                    CodeColumn(&CCodeFlagSet::m_InUse, CTypedListCtrl::kBool)};
    const int caption = list.sheetCaptionId;
    const CCodeMaintPage::Layout page = list.page;
    spec.record = [caption, page](CBaseSet* set, const QString& mode) {
        return CCodeMaintSheet::Run(caption, page, set, mode);
    };
    // Every use of the code is refused with the same message.
    for (const QString& rows : list.inUse)
        spec.inUse.push_back({rows, LoadResString(list.inUseMessageId)});
    spec.deleteQuestion = LoadResString(list.questionId);
    return spec;
}
