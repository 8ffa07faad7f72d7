/*
 * Gives a dialog its own designer, which calls back into the dialog through hooks.
 */
#include "DynDialog.h"

CDynDialog::CDynDialog(int templateId, QWidget* parent)
    : CBaseMaintDlg(templateId, parent), m_pDesigner(std::make_unique<CDynDesigner>(this, templateId))
{
    m_pDesigner->m_onRightClickOutsideDesign = [this] { OnRightClickOutsideDesign(); };
    m_pDesigner->m_reloadAfterDesign = [this] { ReloadAfterDesign(); };
    m_pDesigner->m_loadData = [this] { UpdateData(false); };
}

CDynDialog::~CDynDialog() = default;

bool CDynDialog::OnInitDialog()
{
    // Comes first so the user-added controls exist during the base initialisation; the refresh
    // below does nothing without it.
    m_pDesigner->InitDesignedControls();
    const bool result = CBaseMaintDlg::OnInitDialog();
    m_pDesigner->RefreshDesignedControls();
    return result;
}
