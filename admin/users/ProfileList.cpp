#include "ProfileList.h"

#include "Document.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "MessageBox.h"
#include "ProfileDlg.h"
#include "ProfileSet.h"
#include "SqlText.h"
#include "StandardExchange.h"
#include "TypedListCtrl.h"
#include "UserSet.h"
#include "WaitCursor.h"

namespace {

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
    CBaseList::OnInitialUpdate();
    SetHelpId(CProfileDlg::IDD);
    m_pList->SetColumns(QStringLiteral("Profile     ,Description              ,"));
    CProfileSet profiles;
    FillList(QString(), &profiles, m_pList);
    m_pList->SelectRow(0);
}

CRecordset* CProfileList::OnGetRecordset()
{
    if (!m_pSet) {
        m_pSet = std::make_unique<CProfileSet>();
        OpenSet(QString(), m_pSet.get());
    }
    return m_pSet.get();
}

void CProfileList::AddRow(int index, CRecordset* set, const QString& mode)
{
    const auto* profile = static_cast<CProfileSet*>(set);
    if (mode == QLatin1String("ADD"))
        m_pList->SetTextCell(index, 0, profile->m_Profile);
    m_pList->SetTextCell(index, 1, profile->m_ProfileDesc, CTypedListCtrl::kString);
}

bool CProfileList::GetSelectedRecord(CRecordset* set, int* index)
{
    return OpenSelectedRecord(set, index, m_pList,
                              QStringLiteral("[v-profile] where [v-profile].profile = '%1'"));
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
    EditRecord(&set, m_pList,
               [&saved](CBaseSet* s) { return saved = runProfileDlg(s, QStringLiteral("UPDATE")); });
    CKybApp* app = CKybApp::instance();
    if (saved && app && app->GetUserProfile())
        app->GetUserProfile()->LoadUserProfile(app->GetUserInitials());
}

void CProfileList::OnDelete()
{
    CProfileSet set;
    int index = -1;
    if (!GetSelectedRecord(&set, &index))
        return;
    CUserSet users;
    if (!OpenSet(QStringLiteral("[Users] where [Users].profile = '%1'").arg(EscapeSqlQuotes(set.m_Profile)),
                 &users, CRecordset::snapshot, CRecordset::readOnly))
        return;
    if (!users.IsEOF()) {
        AfxMessageBox(QStringLiteral("This profile is in use. Cannot delete."), MB_OK);
        return;
    }
    set.Close();
    DeleteRecord(&set, m_pList, QStringLiteral("Do you want to permanently delete this profile ?"));
}
