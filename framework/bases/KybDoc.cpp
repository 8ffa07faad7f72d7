/*
 * Decides whether a document's frame may close and finds, activates or opens documents. Closing is
 * held back while a search runs in the frame, and unsaved changes are put to the user. Opening by
 * key reuses a document whose title matches before asking the template for a new one.
 */
#include "KybDoc.h"

#include "DocTemplate.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "MessageBox.h"
#include "SaveChangesQuestion.h"
#include "View.h"

CKybDoc::CKybDoc() = default;

bool CKybDoc::CanCloseFrame(CMDIChildWnd* frame)
{
    CKybApp* app = CKybApp::instance();
    QWidget* searching = app ? app->m_pSearchWindow.data() : nullptr;
    // Only the frame that contains the search window is held back; other frames close by the
    // base's rule.
    if (app && app->m_eventSearchRunning.IsSet() && frame && searching && frame->isAncestorOf(searching)) {
        // Refused now: the fill closes the window once it has ended.
        app->EndSearch(true);
        return false;
    }
    return CDocument::CanCloseFrame(frame);
}

bool CKybDoc::SaveModified()
{
    if (!IsModified())
        return true;
    if (!AskToDiscard(QStringLiteral("Do you wish to cancel?")))
        return false;
    // Agreeing discards the changes: nothing is saved, and the cleared flag keeps a later call
    // from asking again.
    SetModifiedFlag(false);
    return true;
}

CKybDoc* GetActiveKybDoc()
{
    CWinApp* app = AfxGetApp();
    if (!app || !app->m_pMainWnd)
        return nullptr;
    CMDIChildWnd* child = app->m_pMainWnd->MDIGetActive();
    return child ? dynamic_cast<CKybDoc*>(child->GetActiveDocument()) : nullptr;
}

void ActivateDocumentView(CDocument* document)
{
    if (!document || document->GetViews().empty())
        return;
    CView* view = document->GetViews().front();
    if (CMDIChildWnd* frame = view->GetParentFrame())
        frame->ActivateFrame(SW_RESTORE);
    view->setFocus();
}

bool OpenOrActivateDocument(CDocTemplate* docTemplate, const QString& key)
{
    for (CDocument* document : docTemplate->GetDocuments()) {
        if (!CKybApp::TitleMatchesKey(document->GetTitle(), key))
            continue;
        // A match without a view or frame ends in false, and no second document is opened for the
        // key.
        if (document->GetViews().empty() || !document->GetViews().front()->GetParentFrame())
            return false;
        ActivateDocumentView(document);
        return true;
    }
    return docTemplate->OpenDocumentFile(key) != nullptr;
}
