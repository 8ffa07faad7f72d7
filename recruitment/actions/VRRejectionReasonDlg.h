#pragma once

#include "Dialog.h"

// "Rejection Reason": asked before an action rejects applicants; no reason is required.
class CVRRejectionReasonDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CVRRejectionReasonDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 426,
        IDC_REASON = 1558,
    };

    QString m_strReason;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
