/*
 * Binds pay alone or pay with its period, as the constructor's flag decides.
 */
#include "PaySet.h"

CPaySet::CPaySet(bool withPeriod, CDatabase* database) : CBaseSet(database), m_bWithPeriod(withPeriod)
{
    // Must equal the number of columns DoFieldExchange binds.
    m_nFields = withPeriod ? 2 : 1;
}

QString CPaySet::GetDefaultSQL()
{
    // NULL needs its own test, since = never matches it.
    return QStringLiteral(
        "SELECT DISTINCT Pay FROM [e-payhist] WHERE DateTo = #1899-12-30# OR DateTo IS NULL ORDER BY Pay");
}

void CPaySet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Double(pFX, "[pay]", m_pay);
    if (m_bWithPeriod)
        RFX_Text(pFX, "[Period]", m_Period);
}
