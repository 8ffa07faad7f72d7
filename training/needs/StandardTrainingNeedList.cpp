/*
 * Describes the catalogue of standard training needs to the generic code list, which does the
 * listing, adding, editing and deleting. The one function here fills a CodeListSpec with the
 * statements, columns and callbacks, and the constructor passes it to CCodeList.
 */
#include "StandardTrainingNeedList.h"

#include "MessageBox.h"
#include "Resources.h"
#include "StandardTrainingNeedMaintSheet.h"
#include "StandardTrainingNeedSet.h"
#include "TypedListCtrl.h"

namespace {

CodeListSpec StandardTrainingNeedListSpec()
{
    CodeListSpec spec;
    spec.helpId = 382;
    spec.headings = QStringLiteral("Training Need ,Course Code ,In Use,");
    // The parameter is the need's name, which identifies a catalogue record.
    spec.selectSql = QStringLiteral("ValidStandardTrainingNeed WHERE TrainingNeed = ?");
    spec.makeSet = [] { return std::make_unique<CStandardTrainingNeedSet>(); };
    // The columns stand in the order of the headings above; a column added to one has to be added
    // to the other.
    spec.columns = {CodeColumn(&CStandardTrainingNeedSet::m_TrainingNeed, CTypedListCtrl::kString),
                    CodeColumn(&CStandardTrainingNeedSet::m_CourseCode, CTypedListCtrl::kString),
                    CodeColumn(&CStandardTrainingNeedSet::m_InUse, CTypedListCtrl::kBool)};
    // The sheet works on the list's own set, so the values it saves are in that set afterwards;
    // true means closed with OK.
    spec.record = [](CBaseSet* set, const QString& mode) {
        CStandardTrainingNeedMaintSheet sheet;
        sheet.m_strMode = mode;
        sheet.m_pSet = set;
        return sheet.DoModal() == IDOK;
    };
    // An employee's need of the name, and a profile's member: a profile keeps no need the
    // list no longer has.
    spec.inUse = CodeListSpec::UsesOf(QStringLiteral("ValidStandardTrainingNeed"), LoadResString(248));
    spec.deleteQuestion = LoadResString(249);
    return spec;
}

} // namespace

CStandardTrainingNeedList::CStandardTrainingNeedList(QWidget* parent)
    : CCodeList(StandardTrainingNeedListSpec(), parent)
{
}
