#pragma once

#include <QString>

// A vacancy ([Vacancy]) as a plain record, copied field by field. Dates are stored date
// texts, empty for none; Notes is a memo.
class CVRVacancy
{
public:
    virtual ~CVRVacancy() = default;

    // Only a closed vacancy keeps the day it was closed.
    void Normalise()
    {
        if (Status != QLatin1String("CLOSED"))
            DateVacancyClosed.clear();
    }
    // Whether two reads of the row agree, column by column.
    bool operator==(const CVRVacancy&) const = default;

    QString VacancyRef;
    QString Post;
    QString Status; // "OPEN", "SUSPENDED" or "CLOSED"
    QString ClosingDate;
    QString TargetDate;
    QString Location;
    QString Department;
    QString SalaryBand;
    QString SpecificSalary;
    QString Notes;
    QString CreationDate;
    QString DateVacancyClosed;
};
