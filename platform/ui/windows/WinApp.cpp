#include "WinApp.h"

#include "DocTemplate.h"
#include "Document.h"
#include "PlatformStyle.h"

#include <QApplication>

namespace {
CWinApp* theApp = nullptr;
}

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
        for (CDocument* doc : t->GetDocuments())
            if (!doc->SaveModified())
                return false;
    return true;
}
