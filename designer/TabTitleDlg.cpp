#include "TabTitleDlg.h"

#include "StandardExchange.h"

CTabTitleDlg::CTabTitleDlg(QWidget* parent) : CDialog(275, parent) {}

void CTabTitleDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, 1015, m_strTitle);
    // The dialog's only label is its instruction.
    DDV_MaxChars(pDX, m_strTitle, 255, QStringLiteral("Tab title"));
}
