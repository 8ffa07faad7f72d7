#pragma once

#include "Dialog.h"

// Asks for one amount of money, 0 to 9999999.99 with at most two decimals. The caption and
// the prompt are string ids (0 keeps the template's).
class CAmountDlg : public CDialog
{
    Q_OBJECT
public:
    CAmountDlg(QWidget* parent, int captionId, int messageId);

    enum : int
    {
        IDD = 415,
        IDC_MESSAGE = 1491,
        IDC_AMOUNT = 1267,
    };

    double m_dAmount = 0;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    int m_captionId;
    int m_messageId;
};
