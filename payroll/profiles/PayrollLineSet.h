#pragma once

#include "BaseSet.h"

// The exported fields of the profiles ([v-ProfileLines]): per profile and kind of line
// ("N", "U", "L", "D") a field and its place in the line.
class CPayrollLineSet : public CBaseSet
{
public:
    explicit CPayrollLineSet(CDatabase* database = nullptr);

    QString m_Name;
    QString m_Category;
    QString m_Field;
    long m_Order = 0;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
