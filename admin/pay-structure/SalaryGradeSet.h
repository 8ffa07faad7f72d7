#pragma once

#include "BaseSet.h"

// The salary grades ([v-salarygrade]): a fixed salary per grade, paid per a period of
// [v-period].
class CSalaryGradeSet : public CBaseSet
{
public:
    explicit CSalaryGradeSet(CDatabase* database = nullptr);
    QString m_GradeCode;
    QString m_Description;
    bool m_InUse = false;
    double m_SalaryAmount = 0;
    QString m_PayPeriod;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
