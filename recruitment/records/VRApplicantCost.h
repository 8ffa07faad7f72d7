#pragma once

#include <QString>

// One cost charged to an applicant ([Applicant_Cost]).
class CVRApplicantCost
{
public:
    virtual ~CVRApplicantCost() = default;
    bool operator==(const CVRApplicantCost&) const = default;

    long CostID = 0;
    long ApplicantID = 0;
    QString VacancyRef;
    QString Date;
    QString CostType;
    QString AnalysisCode1;
    QString AnalysisCode2;
    QString Description;
    double Cost = 0;
    QString Notes; // at most 255 characters
};
