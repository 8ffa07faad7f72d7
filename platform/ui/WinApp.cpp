/*
 * Keeps the latest application object reachable from anywhere and hands closing and saving on to
 * its document templates.
 */
#include "WinApp.h"

#include "DocTemplate.h"
#include "Document.h"

namespace {
CWinApp* theApp = nullptr;
}

CWinApp* AfxGetApp()
{
    return theApp;
}

CWinApp::CWinApp()
{
    theApp = this;
}

CWinApp::~CWinApp()
{
    // An object built later stays registered when an earlier one is destroyed.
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

// The first refusal ends the round: later documents are not asked.
bool CWinApp::SaveAllModified()
{
    for (const auto& t : m_templates)
        for (CDocument* doc : t->GetDocuments())
            if (!doc->SaveModified())
                return false;
    return true;
}
