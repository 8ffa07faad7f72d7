/*
 * Wires a list form together: its list's commands and its Cancel button reach the window's command
 * routing, and its buttons and help topic follow the list and help id.
 */
#include "BaseList.h"

#include "Help.h"
#include "MessageBox.h"
#include "OnCloseButton.h"
#include "TypedListCtrl.h"
#include "WaitCursor.h"

CBaseList::CBaseList(int templateId, QWidget* parent) : CRecordView(templateId, parent), CListServices(this)
{
    OnCommand(IDCANCEL, [this] { OnCloseButton(this); });
}

void CBaseList::DoDataExchange(CDataExchange*) {}

void CBaseList::OnInitialUpdate()
{
    CWaitCursor wait;
    ResizeParentToFit(false);
    PrepareList();
    CRecordView::OnInitialUpdate();
    // Runs after PrepareList and the base initial update, so lists created by either are connected
    // too; a list created later is not.
    for (CTypedListCtrl* list : findChildren<CTypedListCtrl*>())
        connect(list, &CTypedListCtrl::commandRequested, this, [this](int id) { RouteCommand(id); });
}

int CBaseList::PrepareList()
{
    return 0;
}

void CBaseList::UpdateButtons(CTypedListCtrl* list)
{
    const bool rows = list->GetRowCount() > 0;
    EnableDlgItem(IDC_EDIT, rows);
    EnableDlgItem(IDC_DELETE, rows);
}

bool CBaseList::OnCommandHelp(unsigned context)
{
    ShowHelpContext(context ? context : OnHelpHitTest());
    return true;
}

unsigned CBaseList::OnHelpHitTest() const
{
    return HID_BASE_RESOURCE + GetHelpId();
}
