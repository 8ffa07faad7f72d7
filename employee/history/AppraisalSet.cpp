/*
 * Binds an appraisal record to its table [e-appraisal].
 */
#include "AppraisalSet.h"

#include "RfxHelpers.h"

CAppraisalSet::CAppraisalSet(CDatabase* database) : CBaseSet(database)
{
    // Counts the named columns below; the two RFX_MemoText calls add none, as they only turn a
    // long binary column into text or back.
    m_nFields = 7;
}

QString CAppraisalSet::GetDefaultSQL()
{
    return QStringLiteral("[e-appraisal]");
}

void CAppraisalSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[empid]", m_empid);
    RFX_DateText(pFX, "[rdate]", m_rdate);
    RFX_Text(pFX, "[doneby]", m_doneby);
    RFX_LongBinary(pFX, "[notes]", m_notesColumn);
    RFX_MemoText(pFX, m_notesColumn, m_notes, this);
    RFX_DateText(pFX, "[nextrdate]", m_nextrdate);
    RFX_LongBinary(pFX, "[actionplan]", m_actionplanColumn);
    RFX_MemoText(pFX, m_actionplanColumn, m_actionplan, this);
    RFX_Bool(pFX, "[closed]", m_closed);
}
