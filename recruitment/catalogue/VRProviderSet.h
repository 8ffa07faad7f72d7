#pragma once

#include "BaseSet.h"
#include "VRProvider.h"

// The advertising providers ([validVRProvider]), identified by name.
class CVRProviderSet : public CBaseSet
{
public:
    explicit CVRProviderSet(CDatabase* database = nullptr);
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // Copies the record into the bound fields (before AddNew or Edit and Update).
    void SetProvider(const CVRProvider& provider) { m_provider = provider; }
    CVRProvider GetProvider() const { return m_provider; }

private:
    CVRProvider m_provider;
};
