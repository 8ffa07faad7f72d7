/*
 * Ties the columns of the benefit table to the set's members, so that one list of calls serves
 * both reading and writing a row.
 */
#include "BenefitSet.h"

#include "RfxHelpers.h"

CBenefitSet::CBenefitSet(CDatabase* database) : CBaseSet(database)
{
    // Counts columns, not calls: the notes take two calls below but count once.
    m_nFields = 7;
}

QString CBenefitSet::GetDefaultSQL()
{
    return QStringLiteral("[e-benefit]");
}

void CBenefitSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[empid]", m_empid);
    RFX_Text(pFX, "[BenCode]", m_BenCode);
    RFX_DateText(pFX, "[StartDate]", m_StartDate);
    RFX_DateText(pFX, "[EndDate]", m_EndDate);
    RFX_LongBinary(pFX, "[notes]", m_notesColumn);
    RFX_MemoText(pFX, m_notesColumn, m_notes, this);
    RFX_Int(pFX, "[Number]", m_Number);
    RFX_Double(pFX, "[AnnualValue]", m_AnnualValue);
}
