/*
 * Maps a row of [EmployeeDocuments] to members, with the notes exchanged in two steps, first as a
 * binary column and then as text.
 */
#include "EmpOleSet.h"

#include "RfxHelpers.h"

CEmpOleSet::CEmpOleSet(CDatabase* database) : CBaseSet(database)
{
    // Nine columns for ten calls below: RFX_MemoText names no column and is not counted.
    m_nFields = 9;
}

QString CEmpOleSet::GetDefaultSQL()
{
    return QStringLiteral("[EmployeeDocuments]");
}

void CEmpOleSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[empid]", m_empid);
    RFX_Text(pFX, "[Description]", m_Description);
    RFX_LongBinary(pFX, "[Documents]", m_Documents);
    RFX_LongBinary(pFX, "[Notes]", m_NotesColumn);
    RFX_MemoText(pFX, m_NotesColumn, m_Notes, this);
    RFX_Text(pFX, "[Location]", m_Location);
    RFX_Bool(pFX, "[Type]", m_Type);
    RFX_Text(pFX, "[ClassType]", m_ClassType);
    RFX_Text(pFX, "[DocCat]", m_DocCat);
    RFX_Bool(pFX, "[InUse]", m_InUse);
}
