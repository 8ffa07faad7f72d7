#pragma once

#include "Dialog.h"

// "Change Tab Title": the title of the user-defined employee tab.
class CTabTitleDlg : public CDialog
{
    Q_OBJECT

public:
    explicit CTabTitleDlg(QWidget* parent = nullptr);
    void DoDataExchange(CDataExchange* pDX) override;

    QString m_strTitle;
};
