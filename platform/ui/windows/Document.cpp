/*
 * Keeps a document's views, title and modified flag, and ties its life to its views. Removing the
 * last view, or OnCloseDocument, can hand the document back to its template, which deletes it, so
 * neither method may touch members after that. Frames ask CanCloseFrame before they go, which
 * leads to the save question.
 */
#include "Document.h"

#include "DocTemplate.h"
#include "MDIChildWnd.h"
#include "MessageBox.h"
#include "SaveChangesQuestion.h"
#include "View.h"

#include <algorithm>

CDocument::~CDocument()
{
    for (CView* v : m_viewList)
        v->m_pDocument = nullptr;
}

void CDocument::SetTitle(const QString& title)
{
    m_strTitle = title;
    for (CView* v : m_viewList)
        if (CMDIChildWnd* frame = v->GetParentFrame())
            frame->OnUpdateFrameTitle();
}

void CDocument::AddView(CView* view)
{
    // A second entry would make UpdateAllViews update the view twice.
    if (std::find(m_viewList.begin(), m_viewList.end(), view) != m_viewList.end())
        return;
    m_viewList.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view)
{
    m_viewList.erase(std::remove(m_viewList.begin(), m_viewList.end(), view), m_viewList.end());
    view->m_pDocument = nullptr;
    // m_bClosing keeps this from deleting the document while OnCloseDocument is still looping over
    // its frames.
    if (m_viewList.empty() && m_bAutoDelete && !m_bClosing && m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this); // deletes this
}

void CDocument::UpdateAllViews(CView* sender, long hint, QObject* hintObject)
{
    const std::vector<CView*> views = m_viewList; // a view may close others while updating
    for (CView* v : views)
        if (v != sender)
            v->OnUpdate(sender, hint, hintObject);
}

bool CDocument::OnOpenDocument(const QString& path)
{
    SetPathName(path);
    return true;
}

bool CDocument::OnSaveDocument(const QString&)
{
    SetModifiedFlag(false);
    return true;
}

void CDocument::OnCloseDocument()
{
    m_bClosing = true;
    // Copied because DestroyWindow calls RemoveView, which shrinks m_viewList.
    const std::vector<CView*> views = m_viewList;
    for (CView* v : views)
        if (CMDIChildWnd* frame = v->GetParentFrame())
            frame->DestroyWindow();
    m_viewList.clear();
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this); // deletes this
}

bool CDocument::CanCloseFrame(CMDIChildWnd* frame)
{
    // With views in frames A and B, closing A meets B's view and returns true without a question;
    // closing B afterwards reaches SaveModified.
    for (CView* v : m_viewList)
        if (v->GetParentFrame() != frame)
            return true; // another frame still shows the document
    return SaveModified();
}

bool CDocument::SaveModified()
{
    if (!IsModified())
        return true;
    return AskToSaveChanges(QStringLiteral("Save changes to %1?").arg(GetTitle()),
                            [this] { return OnSaveDocument(GetPathName()); }, MB_ICONEXCLAMATION);
}

bool CDocument::OnCmdMsg(int id, CCmdUI* ui)
{
    return CCmdTarget::OnCmdMsg(id, ui);
}
