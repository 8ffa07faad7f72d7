/*
 * Ties documents to the windows that show them: it holds back closing during a search, finds the
 * active document, and brings an open document forward instead of opening it twice.
 */
#include "KybDoc.h"

#include "DocTemplate.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "View.h"

CKybDoc::CKybDoc() = default;

bool CKybDoc::CanCloseFrame(CMDIChildWnd* frame)
{
    CKybApp* app = CKybApp::instance();
    if (app && app->m_eventSearchRunning.IsSet()) {
        // The running search is signalled to stop and this close is refused, so the window
        // outlives the call.
        app->m_eventStopSearchAndClose.SetEvent();
        return false;
    }
    return CDocument::CanCloseFrame(frame);
}

CKybDoc* GetActiveKybDoc()
{
    CWinApp* app = AfxGetApp();
    if (!app || !app->m_pMainWnd)
        return nullptr;
    CMDIChildWnd* child = app->m_pMainWnd->MDIGetActive();
    // The cast gives null for an active document of another class, so callers test just one
    // result.
    return child ? dynamic_cast<CKybDoc*>(child->GetActiveDocument()) : nullptr;
}

bool OpenOrActivateDocument(CDocTemplate* docTemplate, const QString& key)
{
    for (CDocument* document : docTemplate->GetDocuments()) {
        if (!CKybApp::TitleMatchesKey(document->GetTitle(), key))
            continue;
        // A matching document without a view or frame ends in false; no second copy is opened
        // under the same key.
        if (document->GetViews().empty())
            return false;
        CView* view = document->GetViews().front();
        CMDIChildWnd* frame = view->GetParentFrame();
        if (!frame)
            return false;
        frame->ActivateFrame(SW_RESTORE);
        view->setFocus();
        return true;
    }
    return docTemplate->OpenDocumentFile(key) != nullptr;
}
