#pragma once

#include "CmdTarget.h"

#include <QWidget>

class CDocument;
class CMDIChildWnd;

// A window onto a document, the client of a child frame. Commands reach the view first and
// then its document.
class CView : public QWidget, public virtual CCmdTarget
{
    Q_OBJECT
public:
    explicit CView(QWidget* parent = nullptr);
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    CMDIChildWnd* GetParentFrame() const;

    // Once, after the view joined its document and frame: the base calls OnUpdate.
    virtual void OnInitialUpdate();
    // A change of the document; the base repaints.
    virtual void OnUpdate(CView* sender, long hint, QObject* hintObject);
    // Minimise, restore, close passed on by a frame that forwards them (SC_ constants).
    virtual void OnSysCommand(unsigned nID) {}

    bool OnCmdMsg(int id, CCmdUI* ui) override;

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};
