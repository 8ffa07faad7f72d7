#pragma once

#include "BaseSet.h"

// The qualification subjects ([v-qualsubjects]), identified by [SubjectCode].
class CQualificationSubjectSet : public CBaseSet
{
public:
    explicit CQualificationSubjectSet(CDatabase* database = nullptr);
    QString m_Description;
    QString m_SubjectCode;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
