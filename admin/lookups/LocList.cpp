/*
 * Builds the specification that turns the general CCodeList into the locations window. Rows,
 * columns and the record dialog all go through CLocSet, so makeSet must keep creating that type
 * for the casts to hold. With listSql left empty, the list is read through the set's default SQL.
 */
#include "LocList.h"

#include "CodeDlg.h"
#include "LocSet.h"
#include "TypedListCtrl.h"

namespace {
CodeListSpec LocListSpec()
{
    const CCodeDlg::Layout dialog{
        244,
        1203,
        1200,
        1202,
        QStringLiteral("Location code must be entered."),
        QStringLiteral("Location description must be entered."),
        [](CBaseSet* set) {
            auto* loc = static_cast<CLocSet*>(set);
            // The dialog gets addresses of the set's own members, so the set must stay alive while
            // it runs.
            return CCodeDlg::Fields{&loc->m_LocCode, &loc->m_LocDesc, &loc->m_InUse};
        }};
    CodeListSpec spec;
    spec.helpId = 244;
    spec.headings = QStringLiteral("Location     ,Description      ,In Use,");
    spec.selectSql = QStringLiteral("[v-loc] where [v-loc].loccode = ?");
    spec.makeSet = [] { return std::make_unique<CLocSet>(); };
    spec.columns = {CodeColumn(&CLocSet::m_LocCode, CTypedListCtrl::kString),
                    CodeColumn(&CLocSet::m_LocDesc, CTypedListCtrl::kString),
                    CodeColumn(&CLocSet::m_InUse, CTypedListCtrl::kBool)};
    spec.record = [dialog](CBaseSet* set, const QString& mode) { return CCodeDlg::Run(dialog, set, mode); };
    // v-deptlocover has its own message, marked (1); the other uses share the general one.
    spec.inUse = CodeListSpec::UsesOf(QStringLiteral("v-loc"), QStringLiteral("This location is in use. Cannot delete."),
                                     {{QStringLiteral("v-deptlocover"),
                                       QStringLiteral("This location is in use. Cannot delete. (1)")}});
    spec.deleteQuestion = QStringLiteral("Do you want to permanently delete this location ?");
    return spec;
}
} // namespace

CLocList::CLocList(QWidget* parent) : CCodeList(LocListSpec(), parent) {}
