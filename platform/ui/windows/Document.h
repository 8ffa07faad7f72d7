#pragma once

#include "CmdTarget.h"

#include <QString>
#include <vector>

class CDocTemplate;
class CMDIChildWnd;
class CView;
class QObject;

// The data behind one or more views. Created by its template; deleted when its last view
// goes (or by CloseAllDocuments).
class CDocument : public CCmdTarget
{
public:
    CDocument() = default;
    ~CDocument() override;

    QString GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const QString& title); // also the frames' titles
    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }
    QString GetPathName() const { return m_strPathName; }
    void SetPathName(const QString& path) { m_strPathName = path; }
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    const std::vector<CView*>& GetViews() const { return m_viewList; }
    void AddView(CView* view);
    void RemoveView(CView* view);
    // OnUpdate of every view but sender.
    void UpdateAllViews(CView* sender, long hint = 0, QObject* hintObject = nullptr);

    virtual bool OnNewDocument() { return true; }
    virtual bool OnOpenDocument(const QString& path);
    virtual bool OnSaveDocument(const QString& path);
    // Closes every frame of the document, then deletes it.
    virtual void OnCloseDocument();
    // Asked when frame closes: only the last frame asks SaveModified.
    virtual bool CanCloseFrame(CMDIChildWnd* frame);
    // A modified document asks "Save changes to <title>?"; false when the user cancels.
    virtual bool SaveModified();

    bool m_bAutoDelete = true;

    // Routes a command to the document's own handlers.
    bool OnCmdMsg(int id, CCmdUI* ui) override;

private:
    friend class CDocTemplate;
    QString m_strTitle;
    QString m_strPathName;
    bool m_bModified = false;
    bool m_bClosing = false;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_viewList;
};
