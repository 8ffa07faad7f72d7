#pragma once

#include "BaseSet.h"

// The qualification levels ([v-qualificationlevel]), identified by [QualCode].
class CQualificationLevelSet : public CBaseSet
{
public:
    explicit CQualificationLevelSet(CDatabase* database = nullptr);
    QString m_Description;
    QString m_QualCode;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
