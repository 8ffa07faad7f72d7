#pragma once

#include "FieldExchange.h"
#include "RfxHelpers.h"

// The ten columns the two cost tables share, in their order: [CostID], [ApplicantID],
// [VacancyRef], [Date], [CostType], the two analysis codes, [Description], [Cost], [Notes].
template <class Cost> void ExchangeVRCost(CFieldExchange* pFX, Cost& cost, long& applicantId)
{
    RFX_Long(pFX, "[CostID]", cost.CostID);
    RFX_Long(pFX, "[ApplicantID]", applicantId);
    RFX_Text(pFX, "[VacancyRef]", cost.VacancyRef);
    RFX_DateText(pFX, "[Date]", cost.Date);
    RFX_Text(pFX, "[CostType]", cost.CostType);
    RFX_Text(pFX, "[AnalysisCode1]", cost.AnalysisCode1);
    RFX_Text(pFX, "[AnalysisCode2]", cost.AnalysisCode2);
    RFX_Text(pFX, "[Description]", cost.Description);
    RFX_Double(pFX, "[Cost]", cost.Cost);
    RFX_Text(pFX, "[Notes]", cost.Notes);
}
