#pragma once

#include "CmdTarget.h"

#include <QString>
#include <memory>
#include <vector>

class CDocTemplate;
class CMDIFrameWnd;

// The application: keeps the document templates and the main frame, and is the last target
// of every command.
class CWinApp : public CCmdTarget
{
public:
    CWinApp();
    ~CWinApp() override;

    // Takes ownership; the caller may keep the pointer to open the template's documents.
    void AddDocTemplate(CDocTemplate* docTemplate);
    const std::vector<std::unique_ptr<CDocTemplate>>& GetDocTemplates() const { return m_templates; }
    // Closes the documents of every template (shut-down).
    void CloseAllDocuments(bool endSession);
    // Asks every template's modified documents to save; false when the user cancels.
    bool SaveAllModified();

    // Called when the event loop goes idle (at most every 100 ms); true asks for more.
    virtual bool OnIdle(long count) { return false; }

    CMDIFrameWnd* m_pMainWnd = nullptr;
    // The product's name, the title of message boxes; the program sets it.
    QString m_strAppName;

private:
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
};

CWinApp* AfxGetApp();
// The application's name, or the executable's when no application object has one.
QString AfxGetAppName();
