#pragma once

#include "BaseSet.h"

// A delegate-level standard action of a standard course: what is to be done, [Days] working days
// from the course's start (negative before it, 0 on the start day). [EventType] is kept in
// the table but means nothing to the program.
class CStandardActionDelegateSet : public CBaseSet
{
public:
    explicit CStandardActionDelegateSet(CDatabase* database = nullptr);

    long m_StandardDelegateActionID = 0;
    QString m_CourseCode;
    QString m_DelegateAction;
    long m_Days = 0;
    QString m_EventType;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
