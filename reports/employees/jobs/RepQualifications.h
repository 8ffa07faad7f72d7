#pragma once

#include "ReportView.h"

// "Qualifications Report": the qualifications employees hold, of one employee (opened from
// the employee's record) or by department, location and leavers, filtered by qualification,
// subject and the date passed, with their notes wrapped beneath.
class CRepQualifications : public CReportView
{
    Q_OBJECT
public:
    explicit CRepQualifications(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 343,
        IDC_CURRENT_EMPLOYEE = 1251,
        IDC_BY_DEPT_LOC = 1252,
        IDC_EMPLOYEE_LABEL = 1253,
        IDC_INCLUDE_LEAVERS = 1391,
        IDC_QUALIFICATION = 1494,
        IDC_SUBJECT = 1495
    };

    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

protected:
    void InitCriteria() override;

private:
    void OnMode();
    void WriteQualifications(CDC* pDC, CPrintInfo* pInfo);
    // The employee passed by the record window, 0 for none, and his title.
    long m_nEmployee = 0;
    QString m_strEmployee;
};
