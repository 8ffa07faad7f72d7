/*
 * Builds the pieces of a report's WHERE clause from its criteria, and makes the code test in
 * memory too. Callers append the answers to a statement that already has a condition. The pieces
 * built here bring their own " AND " and bracket their ORs, so they can follow one another in
 * whatever order suits.
 */
#include "ReportConditions.h"

#include "DateFunctions.h"
#include "SqlText.h"
#include "UserAccess.h"

QString ReportCodeCondition(const QString& column, const QString& selection)
{
    const QString chosen = selection.trimmed();
    if (chosen.isEmpty() || chosen == kReportAllCodes)
        return QString();
    // AND binds tighter than OR, so without the brackets a NULL code would pass whatever the
    // conditions before it say.
    if (chosen == kReportBlankCode)
        return QStringLiteral(" AND (%1 = '' OR %1 IS NULL)").arg(column);
    return QStringLiteral(" AND %1 = '%2'").arg(column, EscapeSqlQuotes(chosen));
}

QString ReportCodeListCondition(const QString& column, const QStringList& codes, bool withBlank)
{
    QStringList terms;
    if (!codes.isEmpty()) {
        QStringList quoted;
        for (const QString& code : codes)
            quoted << QLatin1Char('\'') + EscapeSqlQuotes(code) + QLatin1Char('\'');
        // With codes A and B and the blank ticked, the terms join to " AND (x IN ('A', 'B') OR x =
        // '' OR x IS NULL)".
        terms << QStringLiteral("%1 IN (%2)").arg(column, quoted.join(QStringLiteral(", ")));
    }
    if (withBlank)
        terms << QStringLiteral("%1 = '' OR %1 IS NULL").arg(column);
    if (terms.isEmpty())
        return QStringLiteral(" AND 1 = 0");
    return QStringLiteral(" AND (") + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

bool ReportCodeMatches(const QString& code, const QString& selection)
{
    const QString chosen = selection.trimmed();
    if (chosen.isEmpty() || chosen == kReportAllCodes)
        return true;
    if (chosen == kReportBlankCode)
        return code.isEmpty();
    // Exact and case-sensitive, though a database may compare the same codes more loosely.
    return code == chosen;
}

QString ReportDateCondition(const QString& column, const QString& from, const QString& to)
{
    QString condition;
    if (!from.isEmpty())
        condition += QStringLiteral(" AND %1 >= %2").arg(column, StoredDateToSql(from));
    if (!to.isEmpty())
        condition += QStringLiteral(" AND %1 <= %2").arg(column, StoredDateToSql(to));
    return condition;
}

QString ReportLeaverCondition(bool includeLeavers, const QString& atDate)
{
    if (includeLeavers)
        return QString();
    // A flag never set reads as clear, as the employee record shows it.
    const QString current = QStringLiteral("([Employee].[Left] = FALSE OR [Employee].[Left] IS NULL)");
    if (atDate.isEmpty())
        return QStringLiteral(" AND ") + current;
    // Someone who left on the date itself is out, as the test is strictly later.
    return QStringLiteral(" AND (%1 OR [Employee].[DateLeft] > %2)").arg(current, StoredDateToSql(atDate));
}

QString ReportAccessCondition()
{
    return QStringLiteral(" AND (%1)").arg(UserAccessFilter());
}

QString ReportAccessCondition(const QString& idColumn)
{
    return UserAccessIdCondition(idColumn);
}
