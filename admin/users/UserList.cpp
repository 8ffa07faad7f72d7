/*
 * Shows the users in a list and carries out adding, editing and deleting them. Each handler makes
 * a CUserSet of its own for the one record and passes it with m_pList to inherited helpers; adding
 * and editing also pass a lambda that runs the user dialog on that set. Deleting goes through a
 * chain of refusals before the user is asked to confirm.
 */
#include "UserList.h"

#include "Document.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "MessageBox.h"
#include "SqlText.h"
#include "StandardExchange.h"
#include "TotalSets.h"
#include "TypedListCtrl.h"
#include "UserDlg.h"
#include "UserSet.h"
#include "WaitCursor.h"

#include <optional>

namespace {

// The dialog works on the caller's set through a plain pointer, so the set must outlive the modal
// loop. Any result but IDOK counts as cancelled.
bool runUserDlg(CBaseSet* set, const QString& mode)
{
    CUserDlg dlg(AfxGetMainWnd());
    dlg.m_pSet = set;
    dlg.m_strMode = mode;
    return dlg.DoModal() == IDOK;
}

} // namespace

CUserList::CUserList(QWidget* parent) : CBaseList(kListForm, parent)
{
    OnCommand(IDC_ADD, &CUserList::OnAdd);
    OnCommand(IDC_EDIT, &CUserList::OnEdit);
    OnCommand(IDC_DELETE, &CUserList::OnDelete);
}

CUserList::~CUserList() = default;

void CUserList::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_LIST, m_pList);
}

void CUserList::OnInitialUpdate()
{
    CWaitCursor wait;
    if (CKybApp* app = CKybApp::instance()) {
        GetParentFrame()->SetWindowText(app->GetPendingCaption());
        GetDocument()->SetTitle(app->GetPendingCaption());
    }
    CBaseList::OnInitialUpdate();
    SetHelpId(CUserDlg::IDD);
    // The columns are set before the rows are read, because AddRow writes into cells 0 and 1.
    m_pList->SetColumns(QStringLiteral("User ID      ,User Name         ,"));
    ReadAgain(m_pList);
    m_pList->SelectRow(0);
}

void CUserList::ReadAgain(CTypedListCtrl* list)
{
    CUserSet users;
    FillList(QString(), &users, list);
}

CRecordset* CUserList::OnGetRecordset()
{
    // Opened on the first call only; later calls return the same set, which the view keeps owning.
    if (!m_pSet) {
        m_pSet = std::make_unique<CUserSet>();
        OpenSet(QString(), m_pSet.get());
    }
    return m_pSet.get();
}

void CUserList::AddRow(int index, CRecordset* set, const QString& mode)
{
    const auto* user = static_cast<CUserSet*>(set);
    // Only "ADD" writes the initials; any other mode, such as "UPDATE", rewrites just the name in
    // column 1.
    if (mode == QLatin1String("ADD"))
        m_pList->SetTextCell(index, 0, user->m_Initials);
    m_pList->SetTextCell(index, 1, user->m_UserName, CTypedListCtrl::kString);
}

bool CUserList::GetSelectedRecord(CRecordset* set, int* index)
{
    return OpenSelectedRecord(set, index, m_pList, QStringLiteral("[Users] where [Users].Initials = ?"));
}

void CUserList::OnAdd()
{
    CUserSet set;
    AddRecord(&set, m_pList, [](CBaseSet* s) { return runUserDlg(s, QStringLiteral("ADD")); });
}

void CUserList::OnEdit()
{
    CUserSet set;
    EditRecord(&set, m_pList, [](CBaseSet* s) { return runUserDlg(s, QStringLiteral("UPDATE")); });
}

void CUserList::OnDelete()
{
    CUserSet set;
    int index = -1;
    // TellIfGone is asked only once a record was fetched, as || stops at the first true.
    if (!GetSelectedRecord(&set, &index) || TellIfGone(&set, m_pList, index))
        return;
    // Lives until the handler returns, so its destructor runs after the Close and SelectRow at the
    // end.
    const ReadAgainAfterRefusal readAgain(*this, m_pList);
    const CKybApp* app = CKybApp::instance();
    // The two checks that need no query come first. Without an application object the logged-in
    // check is skipped.
    if (set.m_Initials == CUserSet::kAdmin) {
        AfxMessageBox(QStringLiteral("ADMIN user cannot be deleted."), MB_OK | MB_ICONEXCLAMATION);
    } else if (app && set.m_Initials == app->GetUserInitials()) {
        AfxMessageBox(QStringLiteral("The user currently logged in cannot be deleted."),
                      MB_OK | MB_ICONEXCLAMATION);
    } else if (const std::optional<QString> inUse = CUserSet::InUseRefusal(set.m_Initials); !inUse) {
        // Unknown: the user stays until what names him can be read.
    } else if (!inUse->isEmpty()) {
        AfxMessageBox(*inUse, MB_OK | MB_ICONEXCLAMATION);
    } else {
        // The index goes by pointer, so the SelectRow below uses whatever row the helper leaves in
        // it.
        ConfirmAndDelete(&set, m_pList, QStringLiteral("Do you want to permanently delete this user?"),
                         &index);
    }
    set.Close();
    m_pList->SelectRow(index);
}
