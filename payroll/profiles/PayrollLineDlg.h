#pragma once

#include "BaseMaintDlg.h"

class CTypedListCtrl;

// "Enter Details": one field of a profile's line and its order. It touches no table: the
// profile dialog keeps the lines until the profile is saved.
class CPayrollLineDlg : public CBaseMaintDlg
{
public:
    explicit CPayrollLineDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 328,
        IDC_FIELD = 1439,
        IDC_ORDER = 1440,
    };

    QString m_strLineMode = QStringLiteral("ADD");
    CTypedListCtrl* m_pFieldList = nullptr; // the category's lines, not owned
    int m_nRow = -1;                        // the line being updated: its own order is no clash
    long m_nOrder = 0;
    QString m_strField;

    void InitRecordDialog() override;
    bool TransferRecord(bool save) override;
    void LockKeyFields() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
