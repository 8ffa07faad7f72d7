/*
 * Binds the columns of a booked holiday, the narrative by way of a raw long column.
 */
#include "HolSet.h"

#include "RfxHelpers.h"

CHolSet::CHolSet(CDatabase* database) : CBaseSet(database)
{
    // Seven columns for eight exchange calls: RFX_MemoText works on the column bound just before
    // it.
    m_nFields = 7;
}

QString CHolSet::GetDefaultSQL()
{
    return QStringLiteral("[e-hols]");
}

void CHolSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[empid]", m_empid);
    RFX_Text(pFX, "[Profile]", m_Profile);
    RFX_Text(pFX, "[YearNo]", m_YearNo);
    RFX_DateText(pFX, "[StartDate]", m_StartDate);
    RFX_DateText(pFX, "[EndDate]", m_EndDate);
    RFX_Double(pFX, "[Taken]", m_Taken);
    RFX_LongBinary(pFX, "[Nar]", m_NarColumn);
    RFX_MemoText(pFX, m_NarColumn, m_Nar, this);
}
