/*
 * Ties the columns of [e-holyear] to the members of the set, for reading and for writing.
 */
#include "EmpHolYearSet.h"

#include "RfxHelpers.h"

CEmpHolYearSet::CEmpHolYearSet(CDatabase* database) : CBaseSet(database)
{
    // Must match the columns bound in DoFieldExchange; the memo text is not counted, being another
    // form of [Notes].
    m_nFields = 9;
}

QString CEmpHolYearSet::GetDefaultSQL()
{
    return QStringLiteral("[e-holyear]");
}

void CEmpHolYearSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[empid]", m_empid);
    RFX_Text(pFX, "[YearNo]", m_YearNo);
    RFX_Double(pFX, "[Entitlement]", m_Entitlement);
    RFX_Double(pFX, "[PrevYear]", m_PrevYear);
    RFX_Text(pFX, "[Profile]", m_Profile);
    RFX_Bool(pFX, "[Open]", m_Open);
    RFX_LongBinary(pFX, "[Notes]", m_NotesColumn);
    RFX_MemoText(pFX, m_NotesColumn, m_Notes, this);
    RFX_DateText(pFX, "[StartDate]", m_StartDate);
    RFX_DateText(pFX, "[EndDate]", m_EndDate);
}
