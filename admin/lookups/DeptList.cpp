/*
 * Builds the specification that turns the general CCodeList into the departments window. The set,
 * the columns and the record dialog all work on CDeptSet, so the casts here hold only while
 * makeSet creates that type. listSql stays empty, which lists the table through the set's default
 * SQL.
 */
#include "DeptList.h"

#include "CodeDlg.h"
#include "DeptSet.h"
#include "TypedListCtrl.h"

namespace {
CodeListSpec DeptListSpec()
{
    const CCodeDlg::Layout dialog{
        243,
        1199,
        1200,
        1202,
        QStringLiteral("Department code must be entered."),
        QStringLiteral("Department description must be entered."),
        [](CBaseSet* set) {
            auto* dept = static_cast<CDeptSet*>(set);
            // These point into the set itself, so it must outlive the dialog that uses them.
            return CCodeDlg::Fields{&dept->m_DeptCode, &dept->m_DeptDesc, &dept->m_InUse};
        }};
    CodeListSpec spec;
    spec.helpId = 243;
    spec.headings = QStringLiteral("Department     ,Description      ,In Use,");
    spec.selectSql = QStringLiteral("[v-dept] where [v-dept].deptcode = ?");
    spec.makeSet = [] { return std::make_unique<CDeptSet>(); };
    spec.columns = {CodeColumn(&CDeptSet::m_DeptCode, CTypedListCtrl::kString),
                    CodeColumn(&CDeptSet::m_DeptDesc, CTypedListCtrl::kString),
                    CodeColumn(&CDeptSet::m_InUse, CTypedListCtrl::kBool)};
    spec.record = [dialog](CBaseSet* set, const QString& mode) { return CCodeDlg::Run(dialog, set, mode); };
    // A use found in v-deptlocover is refused with its own text, ending in (1), to tell it from
    // the others.
    spec.inUse = CodeListSpec::UsesOf(QStringLiteral("v-dept"), QStringLiteral("This department is in use. Cannot delete."),
                                     {{QStringLiteral("v-deptlocover"),
                                       QStringLiteral("This department is in use. Cannot delete. (1)")}});
    spec.deleteQuestion = QStringLiteral("Do you want to permanently delete this department ?");
    return spec;
}
} // namespace

CDeptList::CDeptList(QWidget* parent) : CCodeList(DeptListSpec(), parent) {}
