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

    // The grade's salary as stored now, read on the save's connection with the grade held as
    // read until the save ends, for a save that stores a pay row the grade gives its pay. Empty
    // when read, else the words that refuse the save. Throws CDBException.
    static QString ReadSalary(CDatabase& db, const QString& code, double& amount);
    // The refusal of a save whose grade's salary another user changed since it was shown.
    static QString SalaryChangedMessage();
};
