/*
 * Supplies the recruitment sources to the general code list: a specification describes the query,
 * the columns and the deletion texts, and a one-page sheet edits a record. The page's
 * TransferRecord moves values between the recordset and its members, and DoDataExchange between
 * those members and the controls.
 */
#include "VRSourceList.h"

#include "DataExchange.h"
#include "Exchange.h"
#include "MessageBox.h"
#include "Resources.h"
#include "StandardExchange.h"
#include "TypedListCtrl.h"
#include "VRSourceSet.h"

#include <QLineEdit>

namespace {

constexpr int IDS_VRSOURCE_CAPTION = 1504;
constexpr int IDS_VRSOURCE_IN_USE = 1505;
constexpr int IDS_VRSOURCE_DELETE = 1506;

// The sheet works on the caller's recordset through a plain pointer, so set must outlive the modal
// run. Any result but OK counts as no change.
bool RunVRSourceSheet(CBaseSet* set, const QString& mode)
{
    CVRSourceMaintSheet sheet;
    sheet.m_strMode = mode;
    sheet.m_pSet = set;
    return sheet.DoModal() == IDOK;
}

CodeListSpec VRSourceListSpec()
{
    CodeListSpec spec;
    spec.helpId = CVRSourceList::HELP_ID;
    spec.headings = QStringLiteral("#270#Source,In Use,");
    spec.selectSql = QStringLiteral("[validVRSource] WHERE [Source] = ?");
    spec.makeSet = [] { return std::make_unique<CVRSourceSet>(); };
    // The columns stand in the order of the headings above: the source, then In Use.
    spec.columns = {CodeColumn(&CVRSourceSet::m_Source, CTypedListCtrl::kString),
                    CodeColumn(&CVRSourceSet::m_InUse, CTypedListCtrl::kBool)};
    spec.record = &RunVRSourceSheet;
    const QString inUse = LoadResString(IDS_VRSOURCE_IN_USE);
    spec.inUse = CodeListSpec::UsesOf(QStringLiteral("validVRSource"), inUse);
    spec.deleteQuestion = LoadResString(IDS_VRSOURCE_DELETE);
    return spec;
}

} // namespace

CVRSourceList::CVRSourceList(QWidget* parent) : CCodeList(VRSourceListSpec(), parent) {}

CVRSourceMainMaintPage::CVRSourceMainMaintPage() : CMaintPage(IDD) {}

bool CVRSourceMainMaintPage::OnInitDialog()
{
    CMaintPage::OnInitDialog();
    // The lock is applied only here, so m_bLocked has to be settled before the page is
    // initialised.
    if (auto* edit = GetDlgItem<QLineEdit>(IDC_SOURCE))
        edit->setReadOnly(m_bLocked);
    return true;
}

void CVRSourceMainMaintPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_SOURCE, m_strSource);
    // The checks run only on the way out of the controls, so a blank new source raises no message
    // when the page opens.
    if (pDX->m_bSaveAndValidate) {
        DDV_MaxChars(pDX, m_strSource, 50);
        DDV_Required(pDX, IDC_SOURCE, QStringLiteral("Source must be entered."));
        DDV_NoInvalidChars(pDX, IDC_SOURCE, m_strSource, 187);
    }
    DDX_CheckBox(pDX, IDC_INUSE, m_bInUse);
}

bool CVRSourceMainMaintPage::TransferRecord(bool save, CBaseSet* base)
{
    // The cast is unchecked: the set must be a CVRSourceSet, as makeSet in the list's
    // specification creates.
    auto* set = static_cast<CVRSourceSet*>(base);
    if (!save) {
        m_strSource = set->m_Source;
        m_bInUse = set->m_InUse;
        // A loaded record is a stored one, so its name is locked; a new source that is never
        // loaded stays editable.
        m_bLocked = true;
        return true;
    }
    // A page whose window was never created has no controls to read, and its members are written
    // as they stand. A failed check returns before the recordset is touched.
    if (IsCreated() && !UpdateData(true))
        return false;
    set->m_Source = m_strSource;
    set->m_InUse = m_bInUse;
    return true;
}

CVRSourceMaintSheet::CVRSourceMaintSheet(QWidget* parent) : CMaintSheet(IDS_VRSOURCE_CAPTION, parent)
{
    AddPage(&m_mainPage);
}
