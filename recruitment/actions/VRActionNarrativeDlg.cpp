/*
 * Exchanges the narratives of one action with the dialog's fields, working on the dialog's own
 * copy until the caller fetches it.
 */
#include "VRActionNarrativeDlg.h"

#include "DataExchange.h"
#include "StandardExchange.h"

CVRActionNarrativeDlg::CVRActionNarrativeDlg(QWidget* parent) : CDialog(IDD, parent) {}

bool CVRActionNarrativeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    EnableDlgItem(IDC_CLOSING, m_action.Closed);
    return true;
}

void CVRActionNarrativeDlg::DoDataExchange(CDataExchange* pDX)
{
    // The action's name passes through a local, so nothing read back from its field reaches
    // m_action.
    QString action = m_action.Action;
    DDX_Text(pDX, IDC_ACTION, action);
    DDX_Text(pDX, IDC_CREATION, m_action.CreationNarrative);
    DDX_Text(pDX, IDC_CLOSING, m_action.CloseNarrative);
}
