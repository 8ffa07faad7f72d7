/*
 * Describes the course codes of the old training records to the generic code list. Unlike a list
 * with a set of its own, it uses the general CTabSet2 and points it at [v-courses]; adding and
 * editing go through the course code dialog.
 */
#include "TrainList.h"

#include "CourseCodeDlg.h"
#include "TabSet.h"
#include "TypedListCtrl.h"

namespace {
CodeListSpec TrainListSpec()
{
    CodeListSpec spec;
    spec.helpId = 166;
    spec.headings = QStringLiteral("Course Code      ,Description      ,");
    spec.listSql = QStringLiteral("[v-courses]");
    spec.selectSql = QStringLiteral("[v-courses] where [v-courses].keyfield = ?");
    spec.makeSet = [] {
        auto set = std::make_unique<CTabSet2>();
        // CTabSet2 is not tied to this table, so each set made here is given its source before it
        // is handed out.
        set->m_strDefaultSQL = QStringLiteral("[v-courses]");
        return set;
    };
    spec.columns = {CodeColumn(&CTabSet2::m_keyfield, CTypedListCtrl::kString),
                    CodeColumn(&CTabSet2::m_description, CTypedListCtrl::kString)};
    spec.record = [](CBaseSet* set, const QString& mode) {
        auto* codes = static_cast<CTabSet2*>(set);
        // Every mode other than ADD opens the record for editing.
        return mode == QLatin1String("ADD") ? AddCourseCode(codes) : EditCourseCode(codes);
    };
    // The message is shown when a course still in use is to be deleted.
    spec.inUse = CodeListSpec::UsesOf(QStringLiteral("v-courses"), QStringLiteral("This course is in use. Cannot delete."));
    spec.deleteQuestion = QStringLiteral("Do you want to permanently delete this course?");
    return spec;
}
} // namespace

CTrainList::CTrainList(QWidget* parent) : CCodeList(TrainListSpec(), parent) {}
