/*
 * Ties a disciplinary row to members, either as the table's own columns or with two name columns
 * after them. The constructor's flag settles both the field count and the calls made, so the two
 * stay in step.
 */
#include "DiscipSet.h"

#include "RfxHelpers.h"

CDiscipSet::CDiscipSet(CDatabase* database, bool withNames) : CBaseSet(database), m_bWithNames(withNames)
{
    // The fixed part below has 13 calls, 4 of them RFX_MemoText on a column already counted, which
    // leaves 9; the names add 2.
    m_nFields = withNames ? 11 : 9;
}

QString CDiscipSet::GetDefaultSQL()
{
    return QStringLiteral("[e-discipline]");
}

void CDiscipSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[empid]", m_empid);
    RFX_DateText(pFX, "[ActDate]", m_ActDate);
    RFX_LongBinary(pFX, "[ProblemDesc]", m_ProblemDescColumn);
    RFX_MemoText(pFX, m_ProblemDescColumn, m_ProblemDesc, this);
    RFX_Text(pFX, "[ActType]", m_ActType);
    RFX_LongBinary(pFX, "[ActionTaken]", m_ActionTakenColumn);
    RFX_MemoText(pFX, m_ActionTakenColumn, m_ActionTaken, this);
    RFX_DateText(pFX, "[AppealDate]", m_AppealDate);
    RFX_LongBinary(pFX, "[AppealNotes]", m_AppealNotesColumn);
    RFX_MemoText(pFX, m_AppealNotesColumn, m_AppealNotes, this);
    RFX_LongBinary(pFX, "[followupnotes]", m_followupnotesColumn);
    RFX_MemoText(pFX, m_followupnotesColumn, m_followupnotes, this);
    RFX_Bool(pFX, "[closed]", m_closed);
    if (m_bWithNames) {
        RFX_Text(pFX, "[FirstName]", m_FirstName);
        RFX_Text(pFX, "[Surname]", m_Surname);
    }
}
