/*
 * Holds one advert as a plain record that is copied whole and compared column by column.
 */
#pragma once

#include <QString>

// One advert of a vacancy ([Vacancy_Advert]).
class CVRVacancyAdvert
{
public:
    virtual ~CVRVacancyAdvert() = default;
    bool operator==(const CVRVacancyAdvert&) const = default;

    long AdvertID = 0;
    QString VacancyRef;
    QString Provider;
    QString Source;
    QString Description;
    QString Date;
};
