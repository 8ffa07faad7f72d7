/*
 * Builds the WHERE and ORDER BY texts of a vacancy search from the stored texts, an empty one
 * setting no criterion. GetWhere walks one table of tests and values, which keeps each "?" and its
 * bound value in the same order. With nothing chosen both texts are empty.
 */
#include "VRVacancyFilter.h"

#include "SqlText.h"

#include <QStringList>

QString CVRVacancyFilter::AllMeansAny(const QString& text)
{
    return text.startsWith(QStringLiteral("<<ALL>>")) ? QString() : text;
}

void CVRVacancyFilter::SetRefPattern(const QString& pattern)
{
    RefPattern = AllMeansAny(WildcardsToSql(pattern));
    RefEscaped = false;
}

void CVRVacancyFilter::SetRefPrefix(const QString& typed)
{
    RefPattern = typed.startsWith(QStringLiteral("<<ALL>>"))
                     ? QString()
                     : WildcardsToSql(EscapeLikePattern(typed)) + QLatin1Char('%');
    RefEscaped = true;
}

QString CVRVacancyFilter::GetWhere(std::vector<QVariant>& values) const
{
    const struct
    {
        const char* test;
        const QString& value;
    } criteria[] = {{"[VacancyRef] LIKE ?", RefPattern},
                    {"[Post] = ?", Post},
                    {"[Location] = ?", Location},
                    {"[Department] = ?", Department},
                    {"[Status] = ?", Status}};
    QStringList parts;
    for (const auto& c : criteria)
        if (!c.value.isEmpty()) {
            // Compares addresses, not texts, so the ESCAPE clause goes to the reference's row
            // alone, even when Post holds the same text.
            parts << QLatin1Char('(') + QLatin1String(c.test) +
                         (&c.value == &RefPattern && RefEscaped ? QStringLiteral(" ESCAPE '\\'")
                                                                : QString()) +
                         QLatin1Char(')');
            values.emplace_back(c.value);
        }
    return parts.join(QStringLiteral(" AND "));
}

QString CVRVacancyFilter::GetOrderBy() const
{
    static const char* const kColumns[] = {"[VacancyRef]", "[Post]", "[Location]", "[Department]", "[Status]"};
    if (SortCode < 1 || SortCode > 5)
        return QString();
    // Codes count from 1 and the array from 0, so code 3 gives "[Location]"; the test above keeps
    // the index within 0 to 4.
    return QString::fromLatin1(kColumns[SortCode - 1]) + (Ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
}
