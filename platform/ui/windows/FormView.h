#pragma once

#include "TemplateWnd.h"
#include "View.h"

// A view whose controls come from a form template, with the services of a dialog (controls
// by id, data exchange, button commands). The buttons' commands go to the view and then its
// document.
class CFormView : public CView, public CTemplateWnd
{
public:
    explicit CFormView(int templateId, QWidget* parent = nullptr);

    // Loads the members into the controls (UpdateData(false)), then CView's initial update.
    void OnInitialUpdate() override;
    // Sizes the frame around the form; with shrinkOnly it only gets smaller.
    void ResizeParentToFit(bool shrinkOnly = true);
    QSize sizeHint() const override { return m_formSize; }

    void RouteCommand(int id) override;
    bool OnCmdMsg(int id, CCmdUI* ui) override { return CView::OnCmdMsg(id, ui); }

private:
    QSize m_formSize;
};
