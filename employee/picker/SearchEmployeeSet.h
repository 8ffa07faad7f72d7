#pragma once

#include "BaseSet.h"

// The employee search's rows: id, name parts and the department and location codes. Any
// statement it is opened on yields these six columns in this order.
class CSearchEmployeeSet : public CBaseSet
{
public:
    explicit CSearchEmployeeSet(CDatabase* database = nullptr);

    long m_empid = 0;
    QString m_Surname;
    QString m_Firstname;
    QString m_Middle_Names;
    QString m_LocCode;
    QString m_DeptCode;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
