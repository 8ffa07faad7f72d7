#pragma once

#include "Document.h"
#include "TabSet.h"

class CDocTemplate;

// The plain document behind most views: the code-table sets of the table editor, the mode a
// view was opened in, and the employee a view shows. Closing the window whose employee tree
// fills stops the fill instead; the fill closes its own window.
class CKybDoc : public CDocument
{
public:
    CKybDoc();

    CTabSet m_tabSet;
    CTabSet2 m_tabSet2;
    QString m_strMode;
    int m_nEmpID = 0;

    bool CanCloseFrame(CMDIChildWnd* frame) override;
    // Such a document is changed only while its window holds what the user chose and has not
    // yet used (an update wizard's employees and settings): nothing of it is saved anywhere,
    // so its close, the window's or the program's, asks whether to cancel.
    bool SaveModified() override;
};

// The document of the main frame's active window when it is a CKybDoc, else null.
CKybDoc* GetActiveKybDoc();

// Gives the document's first window the focus and shows it restored at the top; nothing
// when the document has no view.
void ActivateDocumentView(CDocument* document);

// Activates the open document of the template whose title ends with the whole key (see
// CKybApp::TitleMatchesKey), restoring its window; otherwise opens a new one with the key as
// its path. True when a document is shown.
bool OpenOrActivateDocument(CDocTemplate* docTemplate, const QString& key);
