/*
 * Shows the export profiles by name and payment frequency and runs the profile dialog for adding
 * and editing. Each command makes its own CPayrollSet and passes it to AddRecord, EditRecord or
 * DeleteRecord, with RunPayrollProfileDlg called back by the first two. OnInitialUpdate sets the
 * columns before ReadAgain fills the list.
 */
#include "PayrollList.h"

#include "Document.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "MessageBox.h"
#include "PayrollProfileDlg.h"
#include "PayrollSet.h"
#include "StandardExchange.h"
#include "TypedListCtrl.h"
#include "WaitCursor.h"

namespace {

bool RunPayrollProfileDlg(CBaseSet* set, const QString& mode)
{
    CPayrollProfileDlg dlg(AfxGetMainWnd());
    dlg.m_pSet = set;
    dlg.m_strMode = mode;
    return dlg.DoModal() == IDOK;
}

} // namespace

CPayrollList::CPayrollList(QWidget* parent) : CBaseList(kListForm, parent)
{
    OnCommand(IDC_ADD, &CPayrollList::OnAdd);
    OnCommand(IDC_EDIT, &CPayrollList::OnEdit);
    OnCommand(IDC_DELETE, &CPayrollList::OnDelete);
}

// Defined here because destroying m_pSet needs the full CPayrollSet, which the header only
// declares.
CPayrollList::~CPayrollList() = default;

void CPayrollList::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, IDC_LIST, m_pList);
}

void CPayrollList::OnInitialUpdate()
{
    CWaitCursor wait;
    if (CKybApp* app = CKybApp::instance()) {
        GetParentFrame()->SetWindowText(app->GetPendingCaption());
        GetDocument()->SetTitle(app->GetPendingCaption());
    }
    CBaseList::OnInitialUpdate();
    SetHelpId(CPayrollProfileDlg::IDD);
    m_pList->SetColumns(QStringLiteral("Profile Name       ,Payment Frequency ,"));
    ReadAgain(m_pList);
    m_pList->SelectRow(0);
}

void CPayrollList::ReadAgain(CTypedListCtrl* list)
{
    CPayrollSet profiles;
    FillList(QString(), &profiles, list);
}

CRecordset* CPayrollList::OnGetRecordset()
{
    // The set is opened at the first call and the same one is returned afterwards; the list owns
    // it.
    if (!m_pSet) {
        m_pSet = std::make_unique<CPayrollSet>();
        OpenSet(QString(), m_pSet.get());
    }
    return m_pSet.get();
}

void CPayrollList::AddRow(int index, CRecordset* set, const QString& mode)
{
    const auto* profile = static_cast<CPayrollSet*>(set);
    // An update leaves the name cell alone, as a stored profile's name does not change; the
    // frequency is written in both modes.
    if (mode == QLatin1String("ADD"))
        m_pList->SetTextCell(index, 0, profile->m_Name);
    m_pList->SetTextCell(index, 1, profile->m_Frequency, CTypedListCtrl::kString);
}

bool CPayrollList::GetSelectedRecord(CRecordset* set, int* index)
{
    // The name goes in as a bound parameter, so a quote in it cannot break the SQL.
    return OpenSelectedRecord(set, index, m_pList,
                              QStringLiteral("[v-profileheader] where [v-profileheader].name = ?"));
}

void CPayrollList::OnAdd()
{
    CPayrollSet set;
    AddRecord(&set, m_pList, [](CBaseSet* s) { return RunPayrollProfileDlg(s, QStringLiteral("ADD")); });
}

void CPayrollList::OnEdit()
{
    CPayrollSet set;
    EditRecord(&set, m_pList, [](CBaseSet* s) { return RunPayrollProfileDlg(s, QStringLiteral("UPDATE")); });
}

void CPayrollList::OnDelete()
{
    CPayrollSet set;
    DeleteRecord(&set, m_pList, QStringLiteral("Do you want to permanently delete this profile ?"));
}
