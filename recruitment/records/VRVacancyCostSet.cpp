/*
 * Binds the vacancy cost table through the column exchange it shares, which fixes its ten columns
 * and order.
 */
#include "VRVacancyCostSet.h"

#include "VRCostExchange.h"

CVRVacancyCostSet::CVRVacancyCostSet(CDatabase* database) : CBaseSet(database)
{
    m_nFields = 10;
}

QString CVRVacancyCostSet::GetDefaultSQL()
{
    return QStringLiteral("[Vacancy_Cost]");
}

void CVRVacancyCostSet::DoFieldExchange(CFieldExchange* pFX)
{
    ExchangeVRCost(pFX, m_cost, m_ApplicantID);
}
