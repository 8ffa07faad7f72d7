/*
 * Maps the three next-step buttons to and from an index, their position in one array.
 */
#include "VRNewApplicantDlg.h"

#include "DataExchange.h"
#include "StandardExchange.h"

CVRNewApplicantDlg::CVRNewApplicantDlg(QWidget* parent) : CDialog(IDD, parent) {}

void CVRNewApplicantDlg::DoDataExchange(CDataExchange* pDX)
{
    const int buttons[] = {IDC_EXTRA_DETAILS, IDC_ANOTHER, IDC_STOP};
    if (!pDX->m_bSaveAndValidate) {
        SetDlgItemText(IDC_MESSAGE, m_strMessage);
        // With m_nNextStep at 1 only IDC_ANOTHER is checked.
        for (int i = 0; i < 3; ++i)
            CheckDlgButton(buttons[i], i == m_nNextStep ? 1 : 0);
        return;
    }
    // Stays 2, stop, when no button is checked.
    m_nNextStep = 2;
    for (int i = 0; i < 3; ++i)
        if (IsDlgButtonChecked(buttons[i])) {
            m_nNextStep = i;
            break;
        }
}
