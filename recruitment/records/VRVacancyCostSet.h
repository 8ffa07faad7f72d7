#pragma once

#include "BaseSet.h"
#include "VRVacancyCost.h"

// The costs charged to vacancies ([Vacancy_Cost]). Its [ApplicantID] is bound to a member of
// the set's own that nobody sets: vacancy costs carry no applicant.
class CVRVacancyCostSet : public CBaseSet
{
public:
    explicit CVRVacancyCostSet(CDatabase* database = nullptr);
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    void SetCost(const CVRVacancyCost& cost) { m_cost = cost; }
    CVRVacancyCost GetCost() const { return m_cost; }

private:
    CVRVacancyCost m_cost;
    long m_ApplicantID = 0;
};
