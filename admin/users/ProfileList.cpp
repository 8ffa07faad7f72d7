/*
 * Shows the access profiles in a list and runs the add, edit and delete commands on them. Each
 * command works on its own short-lived CProfileSet, apart from the set the view keeps for
 * OnGetRecordset, and the base class helpers carry the record between list, dialog and set. A
 * saved edit also reloads the logged-in user's rights, and a delete runs in a transaction that is
 * rolled back if the profile turns out to be in use.
 */
#include "ProfileList.h"

#include "BeginSave.h"
#include "CodeReferences.h"
#include "Database.h"
#include "Document.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "MessageBox.h"
#include "ProfileDlg.h"
#include "ProfileSet.h"
#include "SqlText.h"
#include "StandardExchange.h"
#include "TotalSets.h"
#include "TypedListCtrl.h"
#include "UserSet.h"
#include "WaitCursor.h"

namespace {

// The dialog works on the caller's set, which must outlive this modal call. Any way of closing it
// other than OK counts as not saved.
bool runProfileDlg(CBaseSet* set, const QString& mode)
{
    CProfileDlg dlg(AfxGetMainWnd());
    dlg.m_pSet = set;
    dlg.m_strMode = mode;
    return dlg.DoModal() == IDOK;
}

} // namespace

CProfileList::CProfileList(QWidget* parent) : CBaseList(kListForm, parent)
{
    OnCommand(IDC_ADD, &CProfileList::OnAdd);
    OnCommand(IDC_EDIT, &CProfileList::OnEdit);
    OnCommand(IDC_DELETE, &CProfileList::OnDelete);
}

CProfileList::~CProfileList() = default;

void CProfileList::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_LIST, m_pList);
}

void CProfileList::OnInitialUpdate()
{
    CWaitCursor wait;
    if (CKybApp* app = CKybApp::instance()) {
        GetParentFrame()->SetWindowText(app->GetPendingCaption());
        GetDocument()->SetTitle(app->GetPendingCaption());
    }
    // The list pointer is used straight after this call, so it has to be bound by the time the
    // base class returns.
    CBaseList::OnInitialUpdate();
    SetHelpId(CProfileDlg::IDD);
    m_pList->SetColumns(QStringLiteral("Profile     ,Description              ,"));
    ReadAgain(m_pList);
    m_pList->SelectRow(0);
}

void CProfileList::ReadAgain(CTypedListCtrl* list)
{
    CProfileSet profiles;
    FillList(QString(), &profiles, list);
}

CRecordset* CProfileList::OnGetRecordset()
{
    // Opened on the first request and kept by the view, so callers get a borrowed pointer that
    // they must not delete.
    if (!m_pSet) {
        m_pSet = std::make_unique<CProfileSet>();
        OpenSet(QString(), m_pSet.get());
    }
    return m_pSet.get();
}

void CProfileList::AddRow(int index, CRecordset* set, const QString& mode)
{
    const auto* profile = static_cast<CProfileSet*>(set);
    // The code is written in ADD mode alone; an UPDATE leaves that cell as it stands and rewrites
    // just the description.
    if (mode == QLatin1String("ADD"))
        m_pList->SetTextCell(index, 0, profile->m_Profile);
    m_pList->SetTextCell(index, 1, profile->m_ProfileDesc, CTypedListCtrl::kString);
}

bool CProfileList::GetSelectedRecord(CRecordset* set, int* index)
{
    return OpenSelectedRecord(set, index, m_pList,
                              QStringLiteral("[v-profile] where [v-profile].profile = ?"));
}

void CProfileList::OnAdd()
{
    CProfileSet set;
    AddRecord(&set, m_pList, [](CBaseSet* s) { return runProfileDlg(s, QStringLiteral("ADD")); });
}

void CProfileList::OnEdit()
{
    CProfileSet set;
    bool saved = false;
    // The lambda records the dialog's result in saved, which stays false if the dialog is never
    // run.
    EditRecord(&set, m_pList,
               [&saved](CBaseSet* s) { return saved = runProfileDlg(s, QStringLiteral("UPDATE")); });
    CKybApp* app = CKybApp::instance();
    // Done whichever profile was edited, since it may be the one the current user has.
    if (saved && app && app->GetUserProfile())
        app->GetUserProfile()->LoadUserProfile(app->GetUserInitials());
}

void CProfileList::OnDelete()
{
    CProfileSet set;
    int index = -1;
    if (!GetSelectedRecord(&set, &index) || TellIfGone(&set, m_pList, index))
        return;
    const ReadAgainAfterRefusal readAgain(*this, m_pList);
    // Copied because the code is needed for the second count, after the row has been deleted.
    const QString profile = set.m_Profile;
    // Use is tested before the question, so nobody is asked to confirm a delete that would be
    // refused.
    if (ProfileInUse(profile) ||
        AfxMessageBox(QStringLiteral("Do you want to permanently delete this profile ?"), MB_YESNO | MB_ICONEXCLAMATION) !=
            IDYES) {
        set.Close();
        m_pList->SelectRow(index);
        return;
    }
    // The profile's row is deleted first, which holds it until the transaction ends (a user's
    // save naming the profile holds it too); its users are then counted again, so that a user
    // given the profile while the question stood refuses the delete in the same words. Its
    // restricted notes categories stay, for a profile made again under the same code.
    bool deleted = false;
    {
        const CMessagesAfterSave messagesAfter;
        CDatabase* db = set.m_pDatabase;
        const bool own = db && BeginSave(*db);
        // The first step that fails stops the rest: if the recount finds one user, CommitTrans is
        // not reached, deleted stays false and the open transaction is rolled back below.
        deleted = own && set.SafeDelete() && !ProfileInUse(profile) && set.CommitTrans();
        if (!deleted && db && db->InTransaction())
            db->Rollback();
    }
    if (deleted) {
        m_pList->DeleteRow(index);
        // Moves the selection to the row above: deleting row 4 selects row 3. After a refused
        // delete the index is unchanged.
        --index;
        UpdateButtons(m_pList);
    }
    set.Close();
    m_pList->SelectRow(index);
}

bool CProfileList::ProfileInUse(const QString& profile) const
{
    // Every column the one list of code columns names as holding a profile.
    for (const QString& rows : CodeUses(QStringLiteral("v-profile"))) {
        const long uses = CountCodeUses(rows, profile);
        if (uses == 0)
            continue;
        // A negative count means the count failed; it still blocks the delete, but the in-use
        // message would be untrue.
        if (uses > 0)
            AfxMessageBox(QStringLiteral("This profile is in use. Cannot delete."), MB_OK);
        return true;
    }
    return false;
}
