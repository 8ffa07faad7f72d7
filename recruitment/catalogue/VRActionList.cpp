/*
 * Describes the standard action table to the generic code list: its columns, its one-record query,
 * the sheet that edits a record and the check for uses before a delete.
 */
#include "VRActionList.h"

#include "MessageBox.h"
#include "Resources.h"
#include "TypedListCtrl.h"
#include "VRActionMaintSheet.h"
#include "VRActionSet.h"

namespace {

constexpr int IDS_VRACTION_IN_USE = 1517;
constexpr int IDS_VRACTION_DELETE = 1518;

CodeListSpec VRActionListSpec()
{
    CodeListSpec spec;
    spec.helpId = CVRActionList::HELP_ID;
    spec.headings = QStringLiteral("#270#Action,In Use,");
    spec.selectSql = QStringLiteral("[validVRAction] WHERE [Action] = ?");
    spec.makeSet = [] { return std::make_unique<CVRActionSet>(); };
    spec.columns = {CodeColumn(&CVRActionSet::m_Action, CTypedListCtrl::kString),
                    CodeColumn(&CVRActionSet::m_InUse, CTypedListCtrl::kBool)};
    spec.record = &RunVRActionSheet;
    // The follow-ons that name the action are cleared by its delete, not counted.
    spec.inUse = CodeListSpec::UsesOf(QStringLiteral("validVRAction"), LoadResString(IDS_VRACTION_IN_USE));
    spec.deleteQuestion = LoadResString(IDS_VRACTION_DELETE);
    return spec;
}

} // namespace

bool RunVRActionSheet(CBaseSet* set, const QString& mode)
{
    // The mode and the set must be in place before DoModal, as the pages load from the set.
    CVRActionMaintSheet sheet;
    sheet.m_strMode = mode;
    sheet.m_pSet = set;
    return sheet.DoModal() == IDOK;
}

// The spec comes from a free function because the base needs it before this object exists.
CVRActionList::CVRActionList(QWidget* parent) : CCodeList(VRActionListSpec(), parent) {}
