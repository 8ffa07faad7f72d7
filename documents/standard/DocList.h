#pragma once

#include "BaseMaintDlg.h"
#include "CodeList.h"

// Tables, Document Maintenance, Personnel, Document Groups: the groups of the standard
// documents; a group that a standard document or an employee's document names is kept.
class CDocList : public CCodeList
{
    Q_OBJECT
public:
    explicit CDocList(QWidget* parent = nullptr);
};

// "Document Group Maintenance": a group's name (fixed once stored) and whether it is offered.
class CDocGroupDlg : public CBaseMaintDlg
{
public:
    explicit CDocGroupDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 318,
        IDC_DESCRIPTION = 1200,
        IDC_INUSE = 1202,
    };

    QString m_strDescription;
    bool m_bInUse = true;

    void DoDataExchange(CDataExchange* pDX) override;
    bool TransferRecord(bool save) override;
    void LockKeyFields() override;
};
