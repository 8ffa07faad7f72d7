/*
 * Describes the TNA profiles to the generic code list: which table to read, which columns to show,
 * how to edit a record and when to refuse a delete. CCodeList does the work from this
 * specification.
 */
#include "TNAProfileList.h"

#include "MessageBox.h"
#include "Resources.h"
#include "TNAProfileMaintSheet.h"
#include "TNAProfileSet.h"
#include "TypedListCtrl.h"

namespace {

CodeListSpec TNAProfileListSpec()
{
    CodeListSpec spec;
    spec.helpId = 339;
    spec.headings = QStringLiteral("TNA Profile                  ,In Use,");
    // A profile is found by its name, the same value the first column shows.
    spec.selectSql = QStringLiteral("ValidTNAProfile WHERE TNAProfile = ?");
    spec.makeSet = [] { return std::make_unique<CTNAProfileSet>(); };
    spec.columns = {CodeColumn(&CTNAProfileSet::m_TNAProfile, CTypedListCtrl::kString),
                    CodeColumn(&CTNAProfileSet::m_InUse, CTypedListCtrl::kBool)};
    // The sheet edits the list's own set and lives only for this call; anything but OK counts as
    // no change.
    spec.record = [](CBaseSet* set, const QString& mode) {
        CTNAProfileMaintSheet sheet;
        sheet.m_strMode = mode;
        sheet.m_pSet = set;
        return sheet.DoModal() == IDOK;
    };
    spec.inUse = CodeListSpec::UsesOf(QStringLiteral("ValidTNAProfile"), LoadResString(302));
    spec.deleteQuestion = LoadResString(303);
    return spec;
}

} // namespace

CTNAProfileList::CTNAProfileList(QWidget* parent) : CCodeList(TNAProfileListSpec(), parent) {}
