#pragma once

#include "BaseSet.h"

// The document groups ([v-doccat]); a group not in use stays but is no longer offered.
class CDocSet : public CBaseSet
{
public:
    explicit CDocSet(CDatabase* database = nullptr);
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    QString m_DocCat;
    bool m_InUse = false;
};
