#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class CDocument;
class CMDIChildWnd;
class CView;

// Makes a screen: a document, a child frame and a view, on a resource id (128 for the main
// menu's windows). A template may be registered without a view (its screen not built yet):
// HasView() says so and OpenDocumentFile then opens nothing.
class CDocTemplate
{
public:
    using DocumentFactory = std::function<CDocument*()>;
    using FrameFactory = std::function<CMDIChildWnd*()>;
    using ViewFactory = std::function<CView*()>;

    CDocTemplate(int resourceId, DocumentFactory document, FrameFactory frame, ViewFactory view);
    virtual ~CDocTemplate();
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    int GetResourceId() const { return m_nIDResource; }
    bool HasView() const { return bool(m_makeView); }

    // A new document (empty path) or one opened from path, in a new frame of the main
    // frame with a new view, initially updated; null when the document refused or the
    // template has no view.
    virtual CDocument* OpenDocumentFile(const QString& path = QString(), bool makeVisible = true);
    std::vector<CDocument*> GetDocuments() const;
    void CloseAllDocuments(bool endSession);
    // Forgets and deletes a document of this template.
    void RemoveDocument(CDocument* doc);

private:
    int m_nIDResource;
    DocumentFactory m_makeDocument;
    FrameFactory m_makeFrame;
    ViewFactory m_makeView;
    std::vector<std::unique_ptr<CDocument>> m_documents;
};

class CMultiDocTemplate : public CDocTemplate
{
public:
    using CDocTemplate::CDocTemplate;
};

// Factories from class names: Factory<CKybDoc>(), or nullptr for no view.
template <class T> std::function<T*()> Factory()
{
    return [] { return new T; };
}
