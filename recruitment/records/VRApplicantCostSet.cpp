#include "VRApplicantCostSet.h"

#include "VRCostExchange.h"

CVRApplicantCostSet::CVRApplicantCostSet(CDatabase* database) : CBaseSet(database)
{
    m_nFields = 10;
}

QString CVRApplicantCostSet::GetDefaultSQL()
{
    return QStringLiteral("[Applicant_Cost]");
}

// [Notes] is bound too: the notes typed on an applicant's cost were otherwise lost.
void CVRApplicantCostSet::DoFieldExchange(CFieldExchange* pFX)
{
    ExchangeVRCost(pFX, m_cost, m_cost.ApplicantID);
}
