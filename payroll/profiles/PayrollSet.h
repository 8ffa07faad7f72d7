#pragma once

#include "BaseSet.h"

// The payroll export profiles ([v-ProfileHeader]): a name and the payment frequency whose
// employees the profile exports.
class CPayrollSet : public CBaseSet
{
public:
    explicit CPayrollSet(CDatabase* database = nullptr);

    QString m_Name;
    QString m_Frequency;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
    // The profile goes with its lines in one transaction (the caller's when one is open): a
    // refusal is shown and keeps both.
    bool SafeDelete() override;
};
