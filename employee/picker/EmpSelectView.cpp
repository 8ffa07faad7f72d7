/*
 * Sets up the selector's window from the application's pending mode and caption, in that order
 * around the creation of the sheet.
 */
#include "EmpSelectView.h"

#include "EmpSelectSheet.h"
#include "KybApp.h"
#include "KybDoc.h"
#include "MDIChildWnd.h"
#include "WaitCursor.h"

CEmpSelectView::CEmpSelectView() : CUpdateWizardView(IDD) {}

void CEmpSelectView::OnInitialUpdate()
{
    CWaitCursor wait;
    CKybApp* app = CKybApp::instance();
    // Stored before the sheet is created, because the sheet's GetMode reads it from this document.
    if (auto* doc = dynamic_cast<CKybDoc*>(GetDocument()))
        doc->m_strMode = app->GetPendingString();
    if (!CreateSheet())
        return;
    CBaseView::OnInitialUpdate();
    const QString caption = app->GetPendingCaption();
    if (GetDocument())
        GetDocument()->SetTitle(caption);
    if (CMDIChildWnd* frame = GetParentFrame()) {
        frame->SetWindowText(caption);
        frame->SetSizeable();
    }
}
