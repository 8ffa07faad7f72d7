/*
 * Reads summed absence days, exchanging the reason and grouping columns only when the
 * constructor's settings ask for them.
 */
#include "AbsenceSummarySet.h"

CAbsenceSummarySet::CAbsenceSummarySet(bool withReason, int grouping, CDatabase* database)
    : CBaseSet(database), m_withReason(withReason), m_grouping(grouping)
{
    // Must equal the number of RFX calls below: a reason with grouping 2 makes 3.
    m_nFields = 1 + (withReason ? 1 : 0) + (grouping == 1 || grouping == 2 ? 1 : 0);
}

void CAbsenceSummarySet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Single(pFX, "[Days]", m_Days);
    if (m_withReason)
        RFX_Text(pFX, "[absreason]", m_absreason);
    if (m_grouping == 1)
        RFX_Text(pFX, "[DeptCode]", m_DeptCode);
    else if (m_grouping == 2)
        RFX_Text(pFX, "[LocCode]", m_LocCode);
}
