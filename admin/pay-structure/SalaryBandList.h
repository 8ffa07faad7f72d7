#pragma once

#include "BaseMaintDlg.h"
#include "CodeList.h"

// Tables, Company, Salary, Bands.
class CSalaryBandList : public CCodeList
{
    Q_OBJECT
public:
    explicit CSalaryBandList(QWidget* parent = nullptr);
};

// A salary band: its code, description, pay limits and In Use. Limits that the salary of a
// job of the band (current or past) would fall outside are refused. A user whose profile
// hides pay sees the mask for a stored band's limits, which his save keeps as they were read.
class CSalaryBandDlg : public CBaseMaintDlg
{
public:
    explicit CSalaryBandDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 336,
        IDC_BAND = 1481,
        IDC_DESCRIPTION = 1200,
        IDC_UPPER = 1484,
        IDC_LOWER = 1483,
        IDC_INUSE = 1202,
    };

    QString m_strBand;
    QString m_strDescription;
    double m_dLower = 0;
    double m_dUpper = 0;
    int m_nInUse = 0;

    void DoDataExchange(CDataExchange* pDX) override;
    bool TransferRecord(bool save) override;
    void LockKeyFields() override;

private:
    bool LimitsHidden() const;
    // False (after saying so) when a job of the band was paid outside the limits.
    bool JobsKeepWithinLimits();
};
