/*
 * Runs the employee tab that has designed controls only, and keeps its title in [UserDef] under
 * the page's template id.
 */
#include "EmpPageBlank.h"

#include "DesignerState.h"
#include "DynUserDef.h"
#include "MessageBox.h"
#include "Resources.h"
#include "TabTitleDlg.h"

CEmpPageBlank::CEmpPageBlank(QWidget* parent) : CDynBasePage(kTemplateId, parent)
{
    InitDesign();
}

void CEmpPageBlank::DoDataExchange(CDataExchange* pDX)
{
    ExchangeDesignedFields(pDX, true);
}

void CEmpPageBlank::OnRightClickOutsideDesign()
{
    if (!DesignerState::DesignMode())
        return;
    CTabTitleDlg dialog(this);
    // A title that cannot be read is not written over either.
    if (!CDynUserDef::LoadTitle(kTemplateId, dialog.m_strTitle))
        return;
    // Only OK stores the title; it may be empty, which brings the template's caption back.
    if (dialog.DoModal() == IDOK)
        CDynUserDef::SaveTitle(kTemplateId, dialog.m_strTitle);
}

QString CEmpPageBlank::TabTitle()
{
    QString title;
    // A failed read and an empty title both fall through to the caption.
    if (CDynUserDef::LoadTitle(kTemplateId, title) && !title.isEmpty())
        return title;
    const DialogTemplate* t = CResources::Get().FindDialog(kTemplateId);
    return t ? t->caption : QString();
}
