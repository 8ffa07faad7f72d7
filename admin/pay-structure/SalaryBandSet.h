#pragma once

#include "BaseSet.h"

// The salary bands ([v-salaryband]): the pay range that a job of the band must keep to.
class CSalaryBandSet : public CBaseSet
{
public:
    explicit CSalaryBandSet(CDatabase* database = nullptr);
    QString m_salaryband;
    QString m_description;
    double m_lowersalarylimit = 0;
    double m_uppersalarylimit = 0;
    bool m_inuse = false;
    QString m_payperiod; // kept as read; no screen sets it
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
