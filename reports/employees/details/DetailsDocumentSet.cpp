/*
 * Binds the document rows of [EmployeeDocuments] to members, reading the notes as a long binary
 * column that the last exchange hands on to m_Notes.
 */
#include "DetailsDocumentSet.h"

#include "RfxHelpers.h"

CDetailsDocumentSet::CDetailsDocumentSet()
{
    // Five exchanges, four columns: RFX_MemoText names none.
    m_nFields = 4;
}

QString CDetailsDocumentSet::GetDefaultSQL()
{
    return QStringLiteral("[EmployeeDocuments]");
}

void CDetailsDocumentSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[empid]", m_empid);
    RFX_Text(pFX, "[Description]", m_Description);
    RFX_Text(pFX, "[ClassType]", m_ClassType);
    RFX_LongBinary(pFX, "[Notes]", m_NotesColumn);
    RFX_MemoText(pFX, m_NotesColumn, m_Notes, this);
}
