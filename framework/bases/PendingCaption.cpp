/*
 * Copies the application's pending caption to a view's frame and document, skipping either if
 * absent; without an application the caption is empty.
 */
#include "PendingCaption.h"

#include "Document.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "View.h"

void TakePendingCaption(CView* view)
{
    const QString caption = CKybApp::instance() ? CKybApp::instance()->GetPendingCaption() : QString();
    if (CMDIChildWnd* frame = view->GetParentFrame())
        frame->setWindowTitle(caption);
    if (CDocument* doc = view->GetDocument())
        doc->SetTitle(caption);
}
