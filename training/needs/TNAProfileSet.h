#pragma once

#include "BaseSet.h"

// A TNA profile ([ValidTNAProfile]): a named set of standard training needs.
class CTNAProfileSet : public CBaseSet
{
public:
    explicit CTNAProfileSet(CDatabase* database = nullptr);

    QString m_TNAProfile;
    bool m_InUse = false;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
