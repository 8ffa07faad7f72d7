#pragma once

#include "Dialog.h"

// "Holiday Year Description": the name of a new personal holiday year, asked when closing a
// year makes the next one. It writes nothing.
class CHolYearDescDlg : public CDialog
{
    Q_OBJECT
public:
    explicit CHolYearDescDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 130,
        IDC_DESCRIPTION = 1004,
    };

    QString m_strDescription;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
