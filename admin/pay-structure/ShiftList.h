#pragma once

#include "BaseMaintDlg.h"
#include "CodeList.h"

// Tables, Company, Shifts.
class CShiftList : public CCodeList
{
    Q_OBJECT
public:
    explicit CShiftList(QWidget* parent = nullptr);
};

// A shift: its name (which is its key) and In Use. The name stays editable, but a shift
// that jobs name keeps its name: renaming it would leave those jobs on a shift that no
// longer exists.
class CShiftDlg : public CBaseMaintDlg
{
public:
    explicit CShiftDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 325,
        IDC_NAME = 1200,
        IDC_INUSE = 1202,
    };

    QString m_strName;
    int m_nInUse = 0;

    void DoDataExchange(CDataExchange* pDX) override;
    bool TransferRecord(bool save) override;

private:
    QString m_strLoadedName;
};
