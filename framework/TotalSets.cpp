#include "TotalSets.h"

namespace {
const QString kInvalid = QStringLiteral("Invalid");
}

CSumSet::CSumSet(CDatabase* database) : CBaseSet(database)
{
    m_nFields = 1;
}

QString CSumSet::GetDefaultSQL()
{
    return kInvalid;
}

void CSumSet::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Double(pFX, "[Sum]", m_Sum);
}

CTotalSet::CTotalSet(CDatabase* database) : CBaseSet(database)
{
    m_nFields = 1;
}

QString CTotalSet::GetDefaultSQL()
{
    return kInvalid;
}

void CTotalSet::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Double(pFX, "[Total]", m_Total);
}

CLongTotalSet::CLongTotalSet(CDatabase* database) : CBaseSet(database)
{
    m_nFields = 1;
    m_nDefaultType = snapshot;
}

QString CLongTotalSet::GetDefaultSQL()
{
    return kInvalid;
}

void CLongTotalSet::DoFieldExchange(CFieldExchange* pFX)
{
    pFX->SetFieldType(CFieldExchange::outputColumn);
    RFX_Long(pFX, "[Total]", m_Total);
}
