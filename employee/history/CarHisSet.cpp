/*
 * Ties a car history row to plain members, with one list of calls for both reading and writing.
 */
#include "CarHisSet.h"

#include "RfxHelpers.h"

CCarHisSet::CCarHisSet(CDatabase* database) : CBaseSet(database)
{
    // Must match the columns exchanged below: eleven calls, less the two RFX_MemoText calls that
    // bring no column of their own, make 9.
    m_nFields = 9;
}

QString CCarHisSet::GetDefaultSQL()
{
    return QStringLiteral("[e-carhistory]");
}

void CCarHisSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[empid]", m_empid);
    RFX_DateText(pFX, "[DateIssued]", m_DateIssued);
    RFX_Text(pFX, "[Make]", m_Make);
    RFX_Text(pFX, "[Model]", m_Model);
    RFX_Text(pFX, "[RegNo]", m_RegNo);
    RFX_LongBinary(pFX, "[Details]", m_DetailsColumn);
    RFX_MemoText(pFX, m_DetailsColumn, m_Details, this);
    RFX_DateText(pFX, "[DateReturned]", m_DateReturned);
    RFX_LongBinary(pFX, "[ReturnNotes]", m_ReturnNotesColumn);
    RFX_MemoText(pFX, m_ReturnNotesColumn, m_ReturnNotes, this);
    RFX_Bool(pFX, "[Closed]", m_Closed);
}
