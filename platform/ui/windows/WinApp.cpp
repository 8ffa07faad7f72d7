#include "WinApp.h"

#include "DocTemplate.h"
#include "Document.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "PlatformStyle.h"
#include "View.h"

#include <QApplication>

namespace {

CWinApp* theApp = nullptr;

// A window's close question does not name its window: asked at the exit, it asks about the
// window in front, so the document's own window comes forward (restored when minimised).
void bringForward(const CDocument* doc)
{
    for (CView* view : doc->GetViews())
        if (CMDIChildWnd* frame = view->GetParentFrame(); frame && frame->GetMDIFrame()) {
            if (frame->isMinimized())
                frame->showNormal();
            frame->GetMDIFrame()->MDIActivate(frame);
            return;
        }
}

} // namespace

CWinApp* AfxGetApp()
{
    return theApp;
}

QString AfxGetAppName()
{
    if (theApp && !theApp->m_strAppName.isEmpty())
        return theApp->m_strAppName;
    return QApplication::applicationDisplayName();
}

CWinApp::CWinApp()
{
    theApp = this;
    ApplyPlatformLook();
}

CWinApp::~CWinApp()
{
    if (theApp == this)
        theApp = nullptr;
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate)
{
    m_templates.emplace_back(docTemplate);
}

void CWinApp::CloseAllDocuments(bool endSession)
{
    for (const auto& t : m_templates)
        t->CloseAllDocuments(endSession);
}

bool CWinApp::SaveAllModified()
{
    for (const auto& t : m_templates)
        for (CDocument* doc : t->GetDocuments()) {
            if (doc->IsModified())
                bringForward(doc);
            if (!doc->SaveModified())
                return false;
        }
    return true;
}
