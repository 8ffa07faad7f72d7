/*
 * Joins a template's controls to a view: the constructor builds them and takes the form's size as
 * the size hint.
 */
#include "FormView.h"

#include "Control.h"
#include "DialogBuilder.h"
#include "MDIChildWnd.h"
#include "Resources.h"

CFormView::CFormView(int templateId, QWidget* parent) : CView(parent), CTemplateWnd(this, templateId)
{
    SetNestedWindow(this);
    CreateControls();
    // Without a template m_formSize stays an invalid QSize, so the size hint recommends nothing.
    if (const DialogTemplate* t = GetTemplate())
        m_formSize = DialogClientSize(*t);
}

void CFormView::OnInitialUpdate()
{
    UpdateData(false);
    CView::OnInitialUpdate();
}

void CFormView::ResizeParentToFit(bool shrinkOnly)
{
    if (CMDIChildWnd* frame = GetParentFrame())
        frame->ResizeToFitView(shrinkOnly);
}

void CFormView::RouteCommand(int id)
{
    if (PassesCommandGate(id))
        OnCmdMsg(id, nullptr);
}
