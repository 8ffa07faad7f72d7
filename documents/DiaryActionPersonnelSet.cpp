/*
 * Maps the ten columns of the personnel action diary to members and answers whether a user still
 * has open actions. The narrative is exchanged as a binary column and then as text from that
 * column, so those two calls belong together, in that order.
 */
#include "DiaryActionPersonnelSet.h"

#include "RfxHelpers.h"

CDiaryActionPersonnelSet::CDiaryActionPersonnelSet(CDatabase* database) : CBaseSet(database)
{
    // Ten column exchanges follow in DoFieldExchange; RFX_MemoText works on the column bound just
    // before it and adds none.
    m_nFields = 10;
}

QString CDiaryActionPersonnelSet::GetDefaultSQL()
{
    return QStringLiteral("[Action_Diary_Personnel]");
}

void CDiaryActionPersonnelSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[ActionID]", m_ActionID);
    RFX_Text(pFX, "[UserID]", m_UserID);
    RFX_DateText(pFX, "[ActionDate]", m_ActionDate);
    RFX_Text(pFX, "[ActionTime]", m_ActionTime);
    RFX_Long(pFX, "[EmpID]", m_EmpID);
    RFX_DateText(pFX, "[LookupDate]", m_LookupDate);
    RFX_Text(pFX, "[ActionType]", m_ActionType);
    RFX_Long(pFX, "[NoteID]", m_NoteID);
    RFX_Bool(pFX, "[Status]", m_Status);
    RFX_LongBinary(pFX, "[Narrative]", m_NarrativeColumn);
    RFX_MemoText(pFX, m_NarrativeColumn, m_Narrative, this);
}

bool CDiaryActionPersonnelSet::UserHasOpenActions(const QString& initials)
{
    CDiaryActionPersonnelSet set;
    set.m_params = {initials};
    if (!OpenSet(QStringLiteral("[Action_Diary_Personnel] WHERE [Action_Diary_Personnel].[UserID] = ? AND "
                                "[Action_Diary_Personnel].[Status] = FALSE"),
                 &set, CRecordset::forwardOnly, CRecordset::readOnly))
        return false;
    return !set.IsEOF();
}
