#pragma once

#include "Dialog.h"

// The logged-in user's own password change: the old password, then the new one twice.
class CChangePasswordDlg : public CDialog
{
public:
    explicit CChangePasswordDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 136,
        IDC_OLD = 1005,
        IDC_NEW = 1002,
        IDC_CONFIRM = 1004,
    };

    QString m_strOld;
    QString m_strNew;
    QString m_strConfirm;

    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};

// The Change Password command: runs the dialog over the main window.
void RunChangePassword();
