#pragma once

#include "Dialog.h"

// "Standard Recruitment Document": the name of a new standard recruitment document, unique
// among them.
class CVRStdDocNameDlg : public CDialog
{
public:
    explicit CVRStdDocNameDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 467,
        IDC_NAME = 1162,
    };

    QString m_strName;

    void DoDataExchange(CDataExchange* pDX) override;
};
