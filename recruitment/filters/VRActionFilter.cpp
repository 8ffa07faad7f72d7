/*
 * Turns the filter's fields into the text of a WHERE and an ORDER BY clause, without those
 * keywords. A field at its "any" value adds nothing, so a fresh filter gives two empty texts.
 * Typed texts are bound through values, while numbers, flags and the checked date are written into
 * the statement.
 */
#include "VRActionFilter.h"

#include "DateFunctions.h"
#include "SqlText.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
// The brackets keep a criterion with an AND of its own together as one unit.
QString JoinVRCriteria(const QStringList& criteria)
{
    QStringList wrapped;
    for (const QString& criterion : criteria)
        wrapped << QLatin1Char('(') + criterion + QLatin1Char(')');
    return wrapped.join(QStringLiteral(" AND "));
}

// A date written only when it is one, so that the text can never change the statement.
QString VRActionDateLiteral(const QString& date)
{
    static const QRegularExpression kDate(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}:\\d{2})?$"));
    if (kDate.match(date).hasMatch() && StoredDateToQDate(date.left(10) + QStringLiteral(" 00:00:00")).isValid())
        return QLatin1Char('#') + date + QLatin1Char('#');
    // A comparison with NULL is never true, so a malformed date matches no rows instead of
    // dropping the limit.
    return QStringLiteral("NULL");
}
} // namespace

// Each "?" is added together with its value, so their order agrees. ApplicantID 7 and ClosedState
// 0 give "([Applicant_Action].[ApplicantID] = 7) AND ([Closed] = FALSE)" and no values.
QString CVRActionFilter::GetWhere(std::vector<QVariant>& values) const
{
    QStringList criteria;
    if (ApplicantID != -1)
        criteria << QStringLiteral("[Applicant_Action].[ApplicantID] = %1").arg(ApplicantID);
    if (!VacancyRef.isEmpty()) {
        criteria << QStringLiteral("[Applicant_Action].[VacancyRef] = ?");
        values.emplace_back(VacancyRef);
    }
    if (!Action.isEmpty()) {
        criteria << QStringLiteral("[Action] = ?");
        values.emplace_back(Action);
    }
    if (ClosedState == 0)
        criteria << QStringLiteral("[Closed] = FALSE");
    else if (ClosedState == 1)
        criteria << QStringLiteral("[Closed] = TRUE");
    if (!ActionDateTo.isEmpty())
        criteria << QStringLiteral("[ActionDate] <= ") + VRActionDateLiteral(ActionDateTo);
    if (!ActionOwner.isEmpty()) {
        criteria << QStringLiteral("[ActionOwner] = ?");
        values.emplace_back(ActionOwner);
    }
    if (TemplateTest) {
        if (TemplateMode == 0)
            criteria << QStringLiteral("[TemplateAttached] = TRUE AND [NeedToGenerate] = TRUE");
        else if (TemplateMode == 1)
            criteria << QStringLiteral("[TemplateAttached] = TRUE AND [NeedToGenerate] = FALSE");
        else if (TemplateMode == 2)
            criteria << QStringLiteral("[TemplateAttached] = TRUE");
    }
    if (!TemplatePattern.isEmpty()) {
        criteria << QStringLiteral("[DocTemplate] LIKE ?");
        values.emplace_back(TemplatePattern);
    }
    return JoinVRCriteria(criteria);
}

QString CVRActionFilter::GetOrderBy() const
{
    static const char* const kColumns[] = {
        "[Applicant_Action].[ID]", "[Action]", "[Applicant_Action].[ApplicantID]", "[Applicant_Action].[VacancyRef]",
        "[CreationDate]", "[DocTemplate]", "[NeedToGenerate]", "[DateProduced]", "[ActionDate]", "[ActionOwner]",
        "[Response]", "[Closed]", "[ClosedDate]", "[Surname]", "[Forename]", "[OtherNames]"};
    const QString direction = Ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    QStringList items;
    // Codes count from 1 and others are skipped: 9, 14 and 20 ascending give "[ActionDate] ASC,
    // [Surname] ASC". One direction serves all columns.
    for (int code : SortColumns)
        if (code >= 1 && code <= 16)
            items << QString::fromLatin1(kColumns[code - 1]) + direction;
    return items.join(QStringLiteral(", "));
}
