#pragma once

#include <QString>
#include <QVariant>
#include <vector>

// The criteria of a list of applicants. Every user sets IncludeRejected before use; Reset
// leaves it as it was.
class CVRApplicantFilter
{
public:
    CVRApplicantFilter() { Reset(); }
    virtual ~CVRApplicantFilter() = default;

    void Reset();
    void SetApplicantID(long id) { ApplicantID = id; }
    // "*" and "?" become LIKE wildcards; a text beginning "<<ALL>>" means any surname.
    void SetSurnamePattern(const QString& pattern);
    // A typed surname, matched as a prefix: its own "%", "_" and backslash match themselves,
    // "*" and "?" are the wildcards.
    void SetSurnamePrefix(const QString& typed);
    void SetIncludeRejected(bool include) { IncludeRejected = include; }
    void SetVacancyRef(const QString& ref) { VacancyRef = ref; }
    void SetSort(int code, bool ascending)
    {
        SortCode = code;
        Ascending = ascending;
    }
    // The criteria, their typed values bound: each "?" takes the next of values.
    QString GetWhere(std::vector<QVariant>& values) const;
    QString GetOrderBy() const;

    long ApplicantID = -1; // negative: any applicant
    QString SurnamePattern;
    bool SurnameEscaped = false; // the pattern escapes with a backslash
    bool IncludeRejected = true;
    QString VacancyRef;
    int SortCode = 0; // 0-7
    bool Ascending = true;
};
