/*
 * Builds the specification that turns the general CCodeList into the qualifications window, on
 * CQualificationLevelSet. This record has a code and a description but no In Use flag, so there
 * are two columns, and the dialog gets control id 0 and a null pointer in the flag's place.
 */
#include "QualLevelList.h"

#include "CodeDlg.h"
#include "QualificationLevelSet.h"
#include "TypedListCtrl.h"

namespace {
CodeListSpec QualLevelSpec()
{
    const CCodeDlg::Layout dialog{
        341, 1494, 1497, 0, QStringLiteral("Qualification must be entered."), QString(), [](CBaseSet* set) {
            auto* level = static_cast<CQualificationLevelSet*>(set);
            // The code comes first here, although the set declares and exchanges the description
            // first.
            return CCodeDlg::Fields{&level->m_QualCode, &level->m_Description, nullptr};
        }};
    CodeListSpec spec;
    spec.helpId = 341;
    spec.headings = QStringLiteral("Qualification      ,Description       ,");
    spec.selectSql = QStringLiteral("[v-qualificationlevel] where [v-qualificationlevel].QualCode = ?");
    spec.makeSet = [] { return std::make_unique<CQualificationLevelSet>(); };
    spec.columns = {CodeColumn(&CQualificationLevelSet::m_QualCode, CTypedListCtrl::kString),
                    CodeColumn(&CQualificationLevelSet::m_Description, CTypedListCtrl::kString)};
    spec.record = [dialog](CBaseSet* set, const QString& mode) { return CCodeDlg::Run(dialog, set, mode); };
    // No table is given a message of its own, so every use is refused with this one.
    spec.inUse = CodeListSpec::UsesOf(QStringLiteral("v-qualificationlevel"),
                                     QStringLiteral("This qualification is in use. Cannot delete."));
    spec.deleteQuestion = QStringLiteral("Do you want to permanently delete this qualification ?");
    spec.quietWhenEmpty = true;
    return spec;
}
} // namespace

CQualLevelList::CQualLevelList(QWidget* parent) : CCodeList(QualLevelSpec(), parent) {}
