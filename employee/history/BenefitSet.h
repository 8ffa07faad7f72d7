#pragma once

#include "BaseSet.h"
#include "LongBinary.h"

// An employee's benefits: which benefit, from when to when, how many and their yearly value.
class CBenefitSet : public CBaseSet
{
public:
    explicit CBenefitSet(CDatabase* database = nullptr);

    long m_empid = 0;
    QString m_BenCode;
    QString m_StartDate;
    QString m_EndDate;
    QString m_notes;
    CLongBinary m_notesColumn;
    int m_Number = 0;
    double m_AnnualValue = 0;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
