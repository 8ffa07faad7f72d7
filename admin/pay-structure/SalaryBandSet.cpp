#include "SalaryBandSet.h"

CSalaryBandSet::CSalaryBandSet(CDatabase* database) : CBaseSet(database)
{
    m_nFields = 6;
}

QString CSalaryBandSet::GetDefaultSQL()
{
    return QStringLiteral("[v-salaryband]");
}

void CSalaryBandSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[salaryband]", m_salaryband);
    RFX_Text(pFX, "[description]", m_description);
    RFX_Double(pFX, "[lowersalarylimit]", m_lowersalarylimit);
    RFX_Double(pFX, "[uppersalarylimit]", m_uppersalarylimit);
    RFX_Bool(pFX, "[inuse]", m_inuse);
    RFX_Text(pFX, "[payperiod]", m_payperiod);
}
