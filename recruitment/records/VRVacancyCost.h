#pragma once

#include <QString>

// One cost charged to a vacancy ([Vacancy_Cost]).
class CVRVacancyCost
{
public:
    virtual ~CVRVacancyCost() = default;
    bool operator==(const CVRVacancyCost&) const = default;

    long CostID = 0;
    QString VacancyRef;
    QString Date;
    QString CostType;
    QString AnalysisCode1;
    QString AnalysisCode2;
    QString Description;
    double Cost = 0;
    QString Notes; // at most 255 characters
};
