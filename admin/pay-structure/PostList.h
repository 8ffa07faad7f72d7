#pragma once

#include "BaseMaintDlg.h"
#include "CodeList.h"

// Tables, Work, Posts.
class CPostList : public CCodeList
{
    Q_OBJECT
public:
    explicit CPostList(QWidget* parent = nullptr);
};

// A post: its name, the post it reports to (a single blank for none), its positions and
// shares. Any post may be chosen to report to, this one and retired ones included.
class CPostDlg : public CBaseMaintDlg
{
public:
    explicit CPostDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 350,
        IDC_POST = 1548,
        IDC_REPORTSTO = 1547,
        IDC_POSITIONS = 1549,
        IDC_SHARES = 1550,
        IDC_INUSE = 1202,
    };

    QString m_strPost;
    QString m_strReportsTo;
    int m_nPositions = 0;
    int m_nShares = 1;
    int m_nInUse = 1;

    void DoDataExchange(CDataExchange* pDX) override;
    bool TransferRecord(bool save) override;
    void LockKeyFields() override;
    void InitRecordDialog() override;
};
