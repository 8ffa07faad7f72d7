/*
 * Builds document, frame and view from the stored factories, links them, then loads the data
 * before the view's first update. The template owns its documents, and closing one comes back here
 * through RemoveDocument.
 */
#include "DocTemplate.h"

#include "Document.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "View.h"

#include <QFileInfo>

CDocTemplate::CDocTemplate(int resourceId, DocumentFactory document, FrameFactory frame, ViewFactory view)
    : m_nIDResource(resourceId), m_makeDocument(std::move(document)), m_makeFrame(std::move(frame)),
      m_makeView(std::move(view))
{
}

CDocTemplate::~CDocTemplate()
{
    CloseAllDocuments(true);
}

CDocument* CDocTemplate::OpenDocumentFile(const QString& path, bool makeVisible)
{
    CMDIFrameWnd* main = AfxGetMainWnd();
    if (!HasView() || !main)
        return nullptr;
    auto owned = std::unique_ptr<CDocument>(m_makeDocument());
    CDocument* doc = owned.get();
    doc->m_pDocTemplate = this;
    m_documents.push_back(std::move(owned));

    CMDIChildWnd* frame = m_makeFrame();
    CView* view = m_makeView();
    // Linked before loading, so that on a refusal DestroyWindow finds the document through the
    // view and has it removed.
    doc->AddView(view);
    frame->Create(main, view);
    const bool opened = path.isEmpty() ? doc->OnNewDocument() : doc->OnOpenDocument(path);
    if (!opened) {
        frame->DestroyWindow(); // removes the view, which deletes the document
        return nullptr;
    }
    // A title set while loading stays; otherwise /data/a.txt gives a.txt.
    if (doc->GetTitle().isEmpty())
        doc->SetTitle(path.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(path).fileName());
    view->OnInitialUpdate();
    frame->OnUpdateFrameTitle();
    if (makeVisible)
        frame->ActivateFrame();
    return doc;
}

std::vector<CDocument*> CDocTemplate::GetDocuments() const
{
    std::vector<CDocument*> docs;
    for (const auto& d : m_documents)
        docs.push_back(d.get());
    return docs;
}

void CDocTemplate::CloseAllDocuments(bool)
{
    // An OnCloseDocument override must still lead to RemoveDocument, or the list never empties and
    // this loops for ever.
    while (!m_documents.empty())
        m_documents.back()->OnCloseDocument(); // removes itself
}

void CDocTemplate::RemoveDocument(CDocument* doc)
{
    for (auto it = m_documents.begin(); it != m_documents.end(); ++it)
        if (it->get() == doc) {
            // Taken out first, so the list no longer holds the document when its destructor runs
            // at return.
            std::unique_ptr<CDocument> gone = std::move(*it);
            m_documents.erase(it);
            return;
        }
}
