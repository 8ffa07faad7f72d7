#pragma once

#include <QString>
#include <QVariant>
#include <vector>

// The criteria of a vacancy search. Texts beginning "<<ALL>>" are stored empty (any).
class CVRVacancyFilter
{
public:
    CVRVacancyFilter() = default;
    virtual ~CVRVacancyFilter() = default;

    void Reset() { *this = CVRVacancyFilter(); }
    void SetSort(int code, bool ascending)
    {
        SortCode = code;
        Ascending = ascending;
    }
    // "*" and "?" become LIKE wildcards.
    void SetRefPattern(const QString& pattern);
    // A typed reference, matched as a prefix: its own "%", "_" and backslash match
    // themselves, "*" and "?" are the wildcards.
    void SetRefPrefix(const QString& typed);
    void SetPost(const QString& post) { Post = AllMeansAny(post); }
    void SetStatus(const QString& status) { Status = AllMeansAny(status); }
    void SetLocation(const QString& location) { Location = AllMeansAny(location); }
    void SetDepartment(const QString& department) { Department = AllMeansAny(department); }
    // The criteria, their typed values bound: each "?" takes the next of values.
    QString GetWhere(std::vector<QVariant>& values) const;
    QString GetOrderBy() const;

    QString RefPattern;
    bool RefEscaped = false; // the pattern escapes with a backslash
    QString Post;
    QString Status;
    QString Location;
    QString Department;
    int SortCode = 0; // 0 none, 1-5
    bool Ascending = true;

private:
    static QString AllMeansAny(const QString& text);
};
