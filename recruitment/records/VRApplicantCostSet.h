/*
 * Carries cost rows through one bound record: SetCost fills it for a write, and GetCost copies out
 * what the last read left there.
 */
#pragma once

#include "BaseSet.h"
#include "VRApplicantCost.h"

// The costs charged to applicants ([Applicant_Cost]), notes included.
class CVRApplicantCostSet : public CBaseSet
{
public:
    explicit CVRApplicantCostSet(CDatabase* database = nullptr);
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    void SetCost(const CVRApplicantCost& cost) { m_cost = cost; }
    CVRApplicantCost GetCost() const { return m_cost; }

private:
    CVRApplicantCost m_cost;
};
