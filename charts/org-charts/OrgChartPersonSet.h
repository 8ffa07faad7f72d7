#pragma once

#include "BaseSet.h"

// What the employee organisation chart writes of an employee: the id, the name, the
// manager, the department and location the choice tests, and the post of the job held
// today (empty without one), read by one statement for many employees: [Employee] left
// joined with the jobs held today, so an employee with two such jobs comes twice.
class COrgChartPersonSet : public CBaseSet
{
public:
    COrgChartPersonSet();

    long m_empid = 0;
    QString m_Firstname;
    QString m_Surname;
    int m_ReportsTo = 0;
    QString m_DeptCode;
    QString m_LocCode;
    QString m_position;
    QString m_jobFrom;

    // Whether a job held today came with the row (its post may be empty all the same).
    bool HoldsPost() const { return !IsFieldNull(&m_jobFrom); }

    // The table part of the statement: the employees with the jobs held on the day.
    static QString EmployeesWithPostOn(const QString& isoDay);

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
