/*
 * Runs the window shared by the diaries: it takes caption, columns and rows from the derived
 * class, follows the list's selection in m_nSelected and hands that row to Open. The virtual
 * methods are called from OnInitialUpdate rather than the constructor, where the derived class
 * would not exist yet.
 */
#include "DiaryListView.h"

#include "Document.h"
#include "Help.h"
#include "MDIChildWnd.h"
#include "MessageBox.h"
#include "OnCloseButton.h"
#include "Resources.h"
#include "TypedListCtrl.h"
#include "WaitCursor.h"

CDiaryListView::CDiaryListView(int templateId, unsigned helpId, QWidget* parent)
    : CFormView(templateId, parent), m_nHelpId(helpId)
{
    OnCommand(IDC_SELECT, &CDiaryListView::OnSelect);
    OnCommand(IDC_CLOSE, [this] { OnCloseButton(this); });
}

CTypedListCtrl* CDiaryListView::GetList() const
{
    return GetDlgItem<CTypedListCtrl>(IDC_LIST);
}

void CDiaryListView::OnInitialUpdate()
{
    CWaitCursor wait;
    const QString caption = Caption();
    if (CMDIChildWnd* frame = GetParentFrame())
        frame->SetWindowText(caption);
    if (CDocument* doc = GetDocument())
        doc->SetTitle(caption);
    ResizeParentToFit(false);
    SetHelpId(m_nHelpId);
    CFormView::OnInitialUpdate();
    CTypedListCtrl* list = GetList();
    list->SetColumns(Headings());
    connect(list, &CTypedListCtrl::commandRequested, this, [this](int id) { RouteCommand(id); });
    connect(list, &QTreeWidget::itemSelectionChanged, this, [this, list] { m_nSelected = list->GetSelectedRow(); });
    {
        // The braces end the fill scope before the rows are counted and one is selected.
        CTypedListCtrl::FillScope fill(list);
        Fill(list);
    }
    const bool any = list->GetRowCount() > 0;
    EnableDlgItem(IDC_SELECT, any);
    if (any)
        list->SelectRow(0);
    // Read directly as well, so the index is right even if no selection signal came, as with an
    // empty list.
    m_nSelected = list->GetSelectedRow();
}

bool CDiaryListView::OnCommandHelp(unsigned context)
{
    // A context of 0 falls back to the diary's own help topic.
    ShowHelpContext(context ? context : unsigned(HID_BASE_RESOURCE) + m_nHelpId);
    return true;
}

void CDiaryListView::OnSelect()
{
    if (m_nSelected < 0) {
        AfxMessageBox(LoadResString(197), MB_OK | MB_ICONSTOP);
        return;
    }
    Open(m_nSelected);
}
