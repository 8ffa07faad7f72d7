#pragma once

#include "BaseSet.h"

// [Action_Diary_Access]: the user of [UserID] may look at the diary of the user of [Diary].
class CDiaryAccessSet : public CBaseSet
{
public:
    explicit CDiaryAccessSet(CDatabase* database = nullptr);

    QString m_UserID;
    QString m_Diary;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
