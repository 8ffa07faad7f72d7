#pragma once

#include "BaseMaintDlg.h"
#include "CodeList.h"

// Tables, Company, Salary, Grades.
class CSalaryGradeList : public CCodeList
{
    Q_OBJECT
public:
    explicit CSalaryGradeList(QWidget* parent = nullptr);
};

// A salary grade: code, description, In Use, salary and pay period. A changed salary is
// saved with a reminder that the employees on the grade change only through the global pay
// change. A user whose profile hides pay sees the mask for a stored grade's salary, which
// his save keeps as it was read.
class CSalaryGradeDlg : public CBaseMaintDlg
{
public:
    explicit CSalaryGradeDlg(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 337,
        IDC_GRADE = 1490,
        IDC_DESCRIPTION = 1200,
        IDC_SALARY = 1491,
        IDC_PERIOD = 1105,
        IDC_INUSE = 1202,
    };

    QString m_strGrade;
    QString m_strDescription;
    int m_nInUse = 0;
    double m_dSalary = 0;
    QString m_strPeriod;

    void DoDataExchange(CDataExchange* pDX) override;
    bool TransferRecord(bool save) override;
    void LockKeyFields() override;
    void InitRecordDialog() override;
    // The employees on the grade keep their pay until the pay change: told once it is stored.
    void OnRecordSaved() override;

private:
    bool AmountHidden() const;

    double m_dLoadedSalary = 0;
};
