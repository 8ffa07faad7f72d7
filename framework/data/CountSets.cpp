/*
 * Binds the result columns of three kinds of counting query to members, with the group code last.
 * The field count set by each constructor must match what its DoFieldExchange binds.
 */
#include "CountSets.h"

namespace {

// Only 1 and 2 bind a column, while the constructors count one for any grouping but 0.
void exchangeGroup(CFieldExchange* pFX, int grouping, QString& code)
{
    if (grouping == 1)
        RFX_Text(pFX, "[DeptCode]", code);
    else if (grouping == 2)
        RFX_Text(pFX, "[LocCode]", code);
}

} // namespace

CCountAverageSet::CCountAverageSet(bool withAverage, int grouping, CDatabase* database)
    : CAggregateSet(database), m_withAverage(withAverage), m_grouping(grouping)
{
    // An average with grouping 1 makes 1 + 1 + 1 = 3: [Average], [Count] and [DeptCode].
    m_nFields = 1 + (withAverage ? 1 : 0) + (grouping != 0 ? 1 : 0);
}

void CCountAverageSet::DoFieldExchange(CFieldExchange* pFX)
{
    if (m_withAverage)
        RFX_Double(pFX, "[Average]", m_Average);
    RFX_Long(pFX, "[Count]", m_Count);
    exchangeGroup(pFX, m_grouping, m_GroupCode);
}

CCountConditionSet::CCountConditionSet(int grouping, CDatabase* database)
    : CAggregateSet(database), m_grouping(grouping)
{
    m_nFields = 2 + (grouping != 0 ? 1 : 0);
}

void CCountConditionSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[Condition]", m_Condition);
    RFX_Long(pFX, "[Count]", m_Count);
    exchangeGroup(pFX, m_grouping, m_GroupCode);
}

CCountStringSet::CCountStringSet(int grouping, CDatabase* database) : CAggregateSet(database), m_grouping(grouping)
{
    m_nFields = 2 + (grouping != 0 ? 1 : 0);
}

void CCountStringSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[String]", m_String);
    RFX_Long(pFX, "[Count]", m_Count);
    exchangeGroup(pFX, m_grouping, m_GroupCode);
}
