/*
 * Drives the upkeep of document groups: one specification tells the list its query, columns and
 * messages, and hands a record with a mode to the group dialog. The dialog loads its fields from
 * the record and, on save, writes them back once the checks have passed. TransferRecord casts the
 * record to CDocSet, so makeSet has to go on producing that type.
 */
#include "DocList.h"

#include "DataExchange.h"
#include "DocSet.h"
#include "Exchange.h"
#include "MessageBox.h"
#include "StandardExchange.h"
#include "TypedListCtrl.h"

#include <QLineEdit>

namespace {

bool RunDocGroupDlg(CBaseSet* set, const QString& mode)
{
    CDocGroupDlg dialog;
    dialog.m_pSet = set;
    dialog.m_strMode = mode;
    return dialog.DoModal() == IDOK;
}

CodeListSpec DocGroupListSpec()
{
    CodeListSpec spec;
    spec.headings = QStringLiteral("Description                    ,In Use,");
    spec.selectSql = QStringLiteral("[v-doccat] WHERE [v-doccat].[DocCat] = ?");
    spec.makeSet = [] { return std::make_unique<CDocSet>(); };
    // Same order as the two headings above: name first, then the in-use flag.
    spec.columns = {CodeColumn(&CDocSet::m_DocCat, CTypedListCtrl::kString),
                    CodeColumn(&CDocSet::m_InUse, CTypedListCtrl::kBool)};
    spec.record = &RunDocGroupDlg;
    spec.inUse = CodeListSpec::UsesOf(QStringLiteral("v-doccat"), QStringLiteral("This group is in use. Cannot delete."));
    spec.deleteQuestion = QStringLiteral("Do you want to permanently delete this group ?");
    return spec;
}

} // namespace

CDocList::CDocList(QWidget* parent) : CCodeList(DocGroupListSpec(), parent) {}

CDocGroupDlg::CDocGroupDlg(QWidget* parent) : CBaseMaintDlg(IDD, parent) {}

void CDocGroupDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_DESCRIPTION, m_strDescription);
    // A load skips the checks; they apply to what was typed.
    if (pDX->m_bSaveAndValidate) {
        DDV_MaxChars(pDX, m_strDescription, 50);
        DDV_Required(pDX, IDC_DESCRIPTION, QStringLiteral("Group name must be entered."));
        DDV_NoInvalidChars(pDX, IDC_DESCRIPTION, m_strDescription, 187);
    }
    DDX_CheckBox(pDX, IDC_INUSE, m_bInUse);
}

bool CDocGroupDlg::TransferRecord(bool save)
{
    auto* set = static_cast<CDocSet*>(m_pSet);
    if (!save) {
        m_strDescription = set->m_DocCat;
        m_bInUse = set->m_InUse;
        return UpdateData(false);
    }
    // A failed check returns before the record is touched.
    if (!UpdateData(true))
        return false;
    set->m_DocCat = m_strDescription;
    set->m_InUse = m_bInUse;
    return true;
}

void CDocGroupDlg::LockKeyFields()
{
    // The name is what selectSql finds the row by, so only the in-use flag stays open to change.
    if (auto* edit = GetDlgItem<QLineEdit>(IDC_DESCRIPTION))
        edit->setReadOnly(true);
    GotoDlgCtrl(GetDlgItem(IDC_INUSE));
}
