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

QString CVRVacancyFilter::GetWhere() const
{
    const struct
    {
        const char* test;
        const QString& value;
    } criteria[] = {{"[VacancyRef] LIKE '%1'", RefPattern},
                    {"[Post] = '%1'", Post},
                    {"[Location] = '%1'", Location},
                    {"[Department] = '%1'", Department},
                    {"[Status] = '%1'", Status}};
    QStringList parts;
    for (const auto& c : criteria)
        if (!c.value.isEmpty())
            parts << QLatin1Char('(') + QString::fromLatin1(c.test).arg(EscapeSqlQuotes(c.value)) +
                         (&c.value == &RefPattern && RefEscaped ? QStringLiteral(" ESCAPE '\\'")
                                                                : QString()) +
                         QLatin1Char(')');
    return parts.join(QStringLiteral(" AND "));
}

QString CVRVacancyFilter::GetOrderBy() const
{
    static const char* const kColumns[] = {"[VacancyRef]", "[Post]", "[Location]", "[Department]", "[Status]"};
    if (SortCode < 1 || SortCode > 5)
        return QString();
    return QString::fromLatin1(kColumns[SortCode - 1]) + (Ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
}
