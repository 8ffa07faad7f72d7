#include "TabTitleDlg.h"

#include "StandardExchange.h"

CTabTitleDlg::CTabTitleDlg(QWidget* parent) : CDialog(275, parent) {}

void CTabTitleDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, 1015, m_strTitle);
    DDV_MaxChars(pDX, m_strTitle, 255);
}
