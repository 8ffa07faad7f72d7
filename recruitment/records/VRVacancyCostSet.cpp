#include "VRVacancyCostSet.h"

#include "RfxHelpers.h"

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
    RFX_Long(pFX, "[CostID]", m_cost.CostID);
    RFX_Long(pFX, "[ApplicantID]", m_ApplicantID);
    RFX_Text(pFX, "[VacancyRef]", m_cost.VacancyRef);
    RFX_DateText(pFX, "[Date]", m_cost.Date);
    RFX_Text(pFX, "[CostType]", m_cost.CostType);
    RFX_Text(pFX, "[AnalysisCode1]", m_cost.AnalysisCode1);
    RFX_Text(pFX, "[AnalysisCode2]", m_cost.AnalysisCode2);
    RFX_Text(pFX, "[Description]", m_cost.Description);
    RFX_Double(pFX, "[Cost]", m_cost.Cost);
    RFX_Text(pFX, "[Notes]", m_cost.Notes);
}
