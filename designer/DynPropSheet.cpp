/*
 * Puts together the property pages for one designed control. The record and the template flag must
 * be set before DoModal, because AddPages decides from them whether the field binding page is
 * included.
 */
#include "DynPropSheet.h"

#include "DynControlRecord.h"
#include "DynPropPage1.h"
#include "DynPropPage2.h"

CDynPropSheet::CDynPropSheet(const QString& caption, QWidget* parent)
    : CPropertySheet(caption, parent), m_pPage1(new CDynPropPage1(this)), m_pPage2(new CDynPropPage2(this))
{
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
}

CDynPropSheet::~CDynPropSheet() = default;

bool CDynPropSheet::HasFieldsPage() const
{
    return !m_bTemplateControl && m_pRecord &&
           (m_pRecord->type == DynControlRecord::kEdit || m_pRecord->type == DynControlRecord::kCombo);
}

void CDynPropSheet::AddPages()
{
    // The choice is made once, so a repeated DoModal does not add the pages again.
    if (m_bPagesAdded)
        return;
    m_bPagesAdded = true;
    AddPage(m_pPage1);
    if (HasFieldsPage())
        AddPage(m_pPage2);
    else
        m_pPage2->hide();
}

int CDynPropSheet::DoModal()
{
    AddPages();
    return CPropertySheet::DoModal();
}
