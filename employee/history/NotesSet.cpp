/*
 * Ties the record set for [e-Notes] to its table and moves a row between columns and members, the
 * details text passing through a long binary column.
 */
#include "NotesSet.h"

#include "RfxHelpers.h"

CNotesSet::CNotesSet(CDatabase* database) : CBaseSet(database)
{
    // Counts the columns bound below; RFX_MemoText names none, so six calls make five fields.
    m_nFields = 5;
}

QString CNotesSet::GetDefaultSQL()
{
    return QStringLiteral("[e-Notes]");
}

void CNotesSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[NoteID]", m_NoteID);
    RFX_Long(pFX, "[empid]", m_empid);
    RFX_DateText(pFX, "[ndate]", m_ndate);
    RFX_Text(pFX, "[NCat]", m_NCat);
    RFX_LongBinary(pFX, "[Details]", m_DetailsColumn);
    RFX_MemoText(pFX, m_DetailsColumn, m_Details, this);
}
