#pragma once

#include "BaseSet.h"

// The shifts ([v-shift]), identified by their name.
class CShiftSet : public CBaseSet
{
public:
    explicit CShiftSet(CDatabase* database = nullptr);
    QString m_ShiftCode;
    QString m_Description; // never written by this program
    bool m_InUse = false;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
