#pragma once

#include "BaseSet.h"

// A pay-history row joined with the employee's names and dates, for the pay report. Bound
// by position: opened on a SELECT of [e-payhist] joined to [Employee] that lists its eleven
// columns in this order.
class CEmployeePaySet : public CBaseSet
{
public:
    explicit CEmployeePaySet(CDatabase* database = nullptr);

    long m_empid = 0;
    QString m_datefrom;
    QString m_dateto;
    double m_pay = 0;
    QString m_period;
    QString m_DOB;
    QString m_EmployType;
    QString m_Surname;
    QString m_FirstName;
    QString m_DateEmploy;
    bool m_Left = false;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
