#pragma once

#include "VRProvider.h"

#include <vector>

// The recruitment business rules. For now its advertising-provider operations: each works on
// a provider set of its own, selecting the provider by name. The writes leave a database
// error to the caller (as CDBException).
class CRecruitmentRules
{
public:
    CRecruitmentRules() = default;
    virtual ~CRecruitmentRules() = default;
    CRecruitmentRules(const CRecruitmentRules&) = delete;
    CRecruitmentRules& operator=(const CRecruitmentRules&) = delete;

    // Every provider in name order; false, the list empty, when they cannot be read.
    bool LoadProviders(std::vector<CVRProvider>& providers);
    bool AddProvider(const CVRProvider& provider);
    // False when no provider has the name.
    bool GetProvider(const QString& name, CVRProvider& provider);
    bool UpdateProvider(const CVRProvider& provider);
    bool DeleteProvider(const QString& name);
    // True when no advert names the provider; false too when that cannot be found out.
    bool IsProviderUnused(const QString& name);
};
