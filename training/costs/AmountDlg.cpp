/*
 * Runs a dialog for one amount: the string ids given to the constructor replace its caption and
 * prompt, and the exchange moves the amount to and from m_dAmount.
 */
#include "AmountDlg.h"

#include "DataExchange.h"
#include "Exchange.h"
#include "Resources.h"
#include "StandardExchange.h"

CAmountDlg::CAmountDlg(QWidget* parent, int captionId, int messageId)
    : CDialog(IDD, parent), m_captionId(captionId), m_messageId(messageId)
{
}

bool CAmountDlg::OnInitDialog()
{
    if (m_captionId != 0)
        setWindowTitle(LoadResString(m_captionId));
    if (m_messageId != 0)
        SetDlgItemText(IDC_MESSAGE, LoadResString(m_messageId));
    return CDialog::OnInitDialog();
}

void CAmountDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_AMOUNT, m_dAmount);
    DDV_MinMaxDouble(pDX, m_dAmount, 0, 9999999.99);
    // The range alone would let 12.345 through.
    DDV_Decimal(pDX, IDC_AMOUNT, QStringLiteral("Please enter a value with only 2 decimal places."));
}
