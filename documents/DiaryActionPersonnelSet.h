#pragma once

#include "BaseSet.h"
#include "LongBinary.h"

// The personnel action diary ([Action_Diary_Personnel]): one action of a user, about an
// employee or none. [Status] false marks an action still open.
class CDiaryActionPersonnelSet : public CBaseSet
{
public:
    explicit CDiaryActionPersonnelSet(CDatabase* database = nullptr);

    long m_ActionID = 0;
    QString m_UserID;
    QString m_ActionDate;
    QString m_ActionTime;
    long m_EmpID = 0;
    QString m_LookupDate;
    QString m_ActionType;
    long m_NoteID = 0;
    bool m_Status = false;
    CLongBinary m_NarrativeColumn;
    QString m_Narrative;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // Whether the user with these initials has an action still open.
    static bool UserHasOpenActions(const QString& initials);
};
