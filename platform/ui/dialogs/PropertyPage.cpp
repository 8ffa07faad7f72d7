/*
 * Holds a template's controls as one page of a sheet, loading the members into them on creation
 * and on each return to the page, and saving them when it is left.
 */
#include "PropertyPage.h"

#include "Control.h"
#include "PropertySheet.h"
#include "Resources.h"

CPropertyPage::CPropertyPage(int templateId, QWidget* parent)
    : QWidget(parent), CTemplateWnd(this, templateId)
{
    SetNestedWindow(this);
}

QString CPropertyPage::GetCaption() const
{
    // A caption set on the page wins over the template's.
    if (!m_strCaption.isEmpty())
        return m_strCaption;
    const DialogTemplate* t = GetTemplate();
    return t ? t->caption : QString();
}

void CPropertyPage::Create()
{
    if (IsCreated())
        return;
    CreateControls();
    OnInitDialog();
}

void CPropertyPage::SetModified(bool changed)
{
    if (m_pSheet)
        m_pSheet->PageModified(changed);
}

bool CPropertyPage::OnInitDialog()
{
    UpdateData(false);
    return true;
}

bool CPropertyPage::OnSetActive()
{
    // OnInitDialog has already loaded the controls, so only later activations reload them.
    if (m_bFirstSetActive)
        m_bFirstSetActive = false;
    else
        UpdateData(false);
    return true;
}

bool CPropertyPage::OnKillActive()
{
    return UpdateData(true);
}

bool CPropertyPage::OnApply()
{
    OnOK();
    return true;
}
