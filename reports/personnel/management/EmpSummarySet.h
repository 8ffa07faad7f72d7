#pragma once

#include "BaseSet.h"

// Employees per employment type, opened on the caller's own grouped statement: the type
// first (NULL reads as empty), then the number.
class CEmpSummarySet : public CBaseSet
{
public:
    explicit CEmpSummarySet(CDatabase* database = nullptr);

    QString m_employtype;
    long m_EmpNumber = 0;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
