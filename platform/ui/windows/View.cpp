/*
 * Ties a widget to its document and frame, passing the document those commands that its own
 * handlers leave unhandled.
 */
#include "View.h"

#include "Document.h"
#include "MDIChildWnd.h"

CView::CView(QWidget* parent) : QWidget(parent) {}

CView::~CView()
{
    // Without this the document would keep a pointer to a destroyed view.
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

CMDIChildWnd* CView::GetParentFrame() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = qobject_cast<CMDIChildWnd*>(w))
            return frame;
    return nullptr;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, long, QObject*)
{
    update();
}

bool CView::OnCmdMsg(int id, CCmdUI* ui)
{
    return CCmdTarget::OnCmdMsg(id, ui) || (m_pDocument && m_pDocument->OnCmdMsg(id, ui));
}
