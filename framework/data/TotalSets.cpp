/*
 * Binds the single result column of an aggregate query to a typed member, and counts rows with the
 * long variant.
 */
#include "TotalSets.h"

CSumSet::CSumSet(CDatabase* database) : CAggregateSet(database)
{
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
    m_nDefaultType = snapshot;
}

void CLongTotalSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[Total]", m_Total);
}

// The text of rows enters the statement as it stands, so typed values belong in values. Callers
// must test for -1 before using the result as a count.
long CountRows(const QString& rows, const std::vector<QVariant>& values)
{
    CLongTotalSet count;
    count.m_params = values;
    if (!OpenSet(QStringLiteral("SELECT COUNT(*) AS [Total] FROM ") + rows, &count, CRecordset::forwardOnly,
                 CRecordset::readOnly))
        return -1;
    return count.IsEOF() ? 0 : count.m_Total;
}
