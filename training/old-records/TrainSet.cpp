/*
 * Maps one row of [e-training] to members, in a fixed column order.
 */
#include "TrainSet.h"

#include "RfxHelpers.h"

CTrainSet::CTrainSet(CDatabase* database) : CBaseSet(database)
{
    // Eight named columns are exchanged below; RFX_MemoText names none, since it works on the
    // Notes column already read.
    m_nFields = 8;
}

QString CTrainSet::GetDefaultSQL()
{
    return QStringLiteral("[e-training]");
}

void CTrainSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[empid]", m_empid);
    RFX_DateText(pFX, "[CourseDate]", m_CourseDate);
    RFX_Text(pFX, "[CourseCode]", m_CourseCode);
    RFX_Single(pFX, "[DurationDays]", m_DurationDays);
    RFX_Bool(pFX, "[Type]", m_Type);
    RFX_Double(pFX, "[Cost]", m_Cost);
    RFX_Double(pFX, "[Expenses]", m_Expenses);
    RFX_LongBinary(pFX, "[Notes]", m_NotesColumn);
    RFX_MemoText(pFX, m_NotesColumn, m_Notes, this);
}
