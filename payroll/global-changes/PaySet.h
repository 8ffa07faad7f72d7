#pragma once

#include "BaseSet.h"

// The distinct current pay amounts of [e-payhist] (a row ending NULL or on the empty date is
// current), lowest first: the Old Pay list of the global salary change. Asked for the
// period too, it binds a second column that the caller's own statement must return.
class CPaySet : public CBaseSet
{
public:
    explicit CPaySet(bool withPeriod = false, CDatabase* database = nullptr);
    double m_pay = 0;
    QString m_Period;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

private:
    bool m_bWithPeriod;
};
