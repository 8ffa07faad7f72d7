#pragma once

#include "BaseSet.h"

// The recruitment sources ([validVRSource]), named on applicants and adverts.
class CVRSourceSet : public CBaseSet
{
public:
    explicit CVRSourceSet(CDatabase* database = nullptr);
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    QString m_Source;
    bool m_InUse = false;
};
