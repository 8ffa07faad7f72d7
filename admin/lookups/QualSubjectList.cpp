/*
 * Builds the specification that turns the general CCodeList into the subjects window, on
 * CQualificationSubjectSet. As the record has no In Use flag, the list shows two columns and the
 * dialog's flag control and field are given as 0 and null.
 */
#include "QualSubjectList.h"

#include "CodeDlg.h"
#include "QualificationSubjectSet.h"
#include "TypedListCtrl.h"

namespace {
CodeListSpec QualSubjectSpec()
{
    const CCodeDlg::Layout dialog{
        342, 1495, 1497, 0, QStringLiteral("Subject must be entered."), QString(), [](CBaseSet* set) {
            auto* subject = static_cast<CQualificationSubjectSet*>(set);
            // Pointers into the set passed in, valid only while it lives; the cast relies on
            // makeSet below creating this type.
            return CCodeDlg::Fields{&subject->m_SubjectCode, &subject->m_Description, nullptr};
        }};
    CodeListSpec spec;
    spec.helpId = 342;
    spec.headings = QStringLiteral("Subject            ,Description       ,");
    // The ? is bound to the selected row's code, which therefore needs no quoting.
    spec.selectSql = QStringLiteral("[v-qualsubjects] where [v-qualsubjects].SubjectCode = ?");
    spec.makeSet = [] { return std::make_unique<CQualificationSubjectSet>(); };
    spec.columns = {CodeColumn(&CQualificationSubjectSet::m_SubjectCode, CTypedListCtrl::kString),
                    CodeColumn(&CQualificationSubjectSet::m_Description, CTypedListCtrl::kString)};
    spec.record = [dialog](CBaseSet* set, const QString& mode) { return CCodeDlg::Run(dialog, set, mode); };
    spec.inUse = CodeListSpec::UsesOf(QStringLiteral("v-qualsubjects"),
                                     QStringLiteral("This subject is in use. Cannot delete."));
    spec.deleteQuestion = QStringLiteral("Do you want to permanently delete this subject ?");
    spec.quietWhenEmpty = true;
    return spec;
}
} // namespace

CQualSubjectList::CQualSubjectList(QWidget* parent) : CCodeList(QualSubjectSpec(), parent) {}
