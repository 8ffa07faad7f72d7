/*
 * Turns the chosen criteria of an applicant list into the texts of a WHERE and an ORDER BY clause,
 * without those keywords. The setters only store values, which GetWhere and GetOrderBy read afresh
 * at each call. Either text is empty when nothing is chosen, and the caller must then leave its
 * keyword out.
 */
#include "VRApplicantFilter.h"

#include "SqlText.h"

#include <QStringList>

void CVRApplicantFilter::Reset()
{
    ApplicantID = -1;
    SurnamePattern.clear();
    SurnameEscaped = false;
    VacancyRef.clear();
    SortCode = 0;
    Ascending = true;
}

void CVRApplicantFilter::SetSurnamePattern(const QString& pattern)
{
    const QString sql = WildcardsToSql(pattern);
    SurnamePattern = sql.startsWith(QStringLiteral("<<ALL>>")) ? QString() : sql;
    SurnameEscaped = false;
}

void CVRApplicantFilter::SetSurnamePrefix(const QString& typed)
{
    // The mark is looked for in the text as typed. Escaping comes before the wildcards are made,
    // so that theirs are not escaped too, and the closing "%" is added last for the same reason:
    // "Smi" becomes "Smi%".
    SurnamePattern = typed.startsWith(QStringLiteral("<<ALL>>"))
                         ? QString()
                         : WildcardsToSql(EscapeLikePattern(typed)) + QLatin1Char('%');
    SurnameEscaped = true;
}

QString CVRApplicantFilter::GetWhere(std::vector<QVariant>& values) const
{
    QStringList criteria;
    // The number goes into the text itself and takes no place in values; the tests with a "?" add
    // their values in the order they are written.
    if (ApplicantID >= 0)
        criteria << QStringLiteral("([ApplicantID] = %1)").arg(ApplicantID);
    if (!SurnamePattern.isEmpty()) {
        criteria << (SurnameEscaped ? QStringLiteral("([Surname] LIKE ? ESCAPE '\\')")
                                    : QStringLiteral("([Surname] LIKE ?)"));
        values.emplace_back(SurnamePattern);
    }
    if (!IncludeRejected)
        criteria << QStringLiteral("([Rejected] = FALSE)");
    if (!VacancyRef.isEmpty()) {
        criteria << QStringLiteral("([VacancyRef] = ?)");
        values.emplace_back(VacancyRef);
    }
    return criteria.join(QStringLiteral(" AND "));
}

QString CVRApplicantFilter::GetOrderBy() const
{
    const QString d = Ascending ? QStringLiteral("ASC") : QStringLiteral("DESC");
    switch (SortCode) {
    case 1:
        return QStringLiteral("[ApplicantID] %1").arg(d);
    case 2:
    case 5:
        return QStringLiteral("[VacancyRef] %1").arg(d);
    case 3:
        // One arg call fills each %1, so the direction holds for the three columns, not just for
        // the last.
        return QStringLiteral("[Surname] %1, [Forename] %1, [OtherNames] %1").arg(d);
    case 4:
        return QStringLiteral("[Rejected] %1, [Accepted] %1").arg(d);
    case 6:
        return QStringLiteral("[RejectionReason] %1").arg(d);
    case 7:
        return QStringLiteral("[Rejected] %1").arg(d);
    default:
        return QString();
    }
}
