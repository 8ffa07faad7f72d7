/*
 * Binds the two text columns of [Action_Diary_Access] to members, so that one row reads as one
 * grant.
 */
#include "DiaryAccessSet.h"

CDiaryAccessSet::CDiaryAccessSet(CDatabase* database) : CBaseSet(database)
{
    m_nFields = 2;
}

QString CDiaryAccessSet::GetDefaultSQL()
{
    return QStringLiteral("[Action_Diary_Access]");
}

void CDiaryAccessSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[UserID]", m_UserID);
    RFX_Text(pFX, "[Diary]", m_Diary);
}
