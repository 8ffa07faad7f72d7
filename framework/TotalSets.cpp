/*
 * Binds a single aggregate value to a fixed column name; the SELECT must give its result that
 * alias.
 */
#include "TotalSets.h"

CSumSet::CSumSet(CDatabase* database) : CAggregateSet(database)
{
    // As in MFC, this must equal the number of RFX calls in DoFieldExchange.
    m_nFields = 1;
}

void CSumSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Double(pFX, "[Sum]", m_Sum);
}

CTotalSet::CTotalSet(CDatabase* database) : CAggregateSet(database)
{
    m_nFields = 1;
}

void CTotalSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Double(pFX, "[Total]", m_Total);
}

CLongTotalSet::CLongTotalSet(CDatabase* database) : CAggregateSet(database)
{
    m_nFields = 1;
    // Opens as a snapshot unless the caller names another type.
    m_nDefaultType = snapshot;
}

void CLongTotalSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[Total]", m_Total);
}
