/*
 * Declares the advert set: SetAdvert fills the bound record before a write, and GetAdvert hands
 * out a copy of the current row's.
 */
#pragma once

#include "BaseSet.h"
#include "VRVacancyAdvert.h"

// The adverts of vacancies ([Vacancy_Advert]).
class CVRVacancyAdvertSet : public CBaseSet
{
public:
    explicit CVRVacancyAdvertSet(CDatabase* database = nullptr);
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    void SetAdvert(const CVRVacancyAdvert& advert) { m_advert = advert; }
    CVRVacancyAdvert GetAdvert() const { return m_advert; }

private:
    CVRVacancyAdvert m_advert;
};
