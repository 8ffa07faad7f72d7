/*
 * Binds the six advert columns straight into one advert record, so that a row read or written
 * passes through m_advert. The field count and the columns exchanged must change together.
 */
#include "VRVacancyAdvertSet.h"

#include "RfxHelpers.h"

CVRVacancyAdvertSet::CVRVacancyAdvertSet(CDatabase* database) : CBaseSet(database)
{
    m_nFields = 6;
}

QString CVRVacancyAdvertSet::GetDefaultSQL()
{
    return QStringLiteral("[Vacancy_Advert]");
}

void CVRVacancyAdvertSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[AdvertID]", m_advert.AdvertID);
    RFX_Text(pFX, "[VacancyRef]", m_advert.VacancyRef);
    RFX_Text(pFX, "[Provider]", m_advert.Provider);
    RFX_Text(pFX, "[Source]", m_advert.Source);
    RFX_Text(pFX, "[Description]", m_advert.Description);
    RFX_DateText(pFX, "[Date]", m_advert.Date);
}
