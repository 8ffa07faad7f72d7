#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <vector>

// The criteria of a list of applicant actions, written as the WHERE and ORDER BY texts of
// the actions joined with their applicants (columns the join repeats are qualified).
class CVRActionFilter
{
public:
    CVRActionFilter() = default;
    virtual ~CVRActionFilter() = default;

    void Reset() { *this = CVRActionFilter(); }
    // The criteria, their typed values bound: each "?" takes the next of values.
    QString GetWhere(std::vector<QVariant>& values) const;
    QString GetOrderBy() const;

    long ApplicantID = -1;   // -1: any applicant
    QString VacancyRef;
    QString Action;
    int ClosedState = 2;     // 0 open only, 1 closed only, 2 both
    QString ActionDateTo;    // yyyy-mm-dd
    QString ActionOwner;
    QList<int> SortColumns;  // codes 1-16, in order
    bool Ascending = true;
    bool TemplateTest = false;
    int TemplateMode = 2;    // 0 still to generate, 1 produced, 2 either
    QString TemplatePattern; // LIKE pattern on [DocTemplate]
};
