/*
 * Turns the chosen criteria into the text of a course query, then judges a course's bookings once
 * its delegates are counted. The two halves are separate because the delegate count is not in the
 * query: the caller runs Statement first and passes the counts of a fetched course to BookingOf.
 * Typed text travels beside the SQL as bound values, while the fixed words and the dates are
 * written into it.
 */
#include "CourseDiaryCriteria.h"

#include "DateFunctions.h"

#include <QStringList>

namespace {

// Each piece opens the statement's condition or joins it.
class Conditions
{
public:
    // The first condition brings WHERE and later ones AND; with none added the statement has no
    // condition.
    void add(const QString& condition) { m_sql += (m_sql.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + condition; }
    // The included alternatives joined by OR in parentheses; nothing when none is.
    void anyOf(const QStringList& included)
    {
        // With nothing included no condition is added, so any status or type passes; with all
        // three included a row must still hold one of the three words.
        if (!included.isEmpty())
            add(QLatin1Char('(') + included.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
    }
    QString sql() const { return m_sql; }

private:
    QString m_sql;
};

// Column and words go straight into the SQL text, so they must stay literals without quotes.
QStringList Included(std::initializer_list<std::pair<bool, const char*>> choices, const char* column)
{
    QStringList conditions;
    for (const auto& [included, word] : choices)
        if (included)
            conditions << QStringLiteral("[DiariedCourse].%1 = '%2'").arg(QLatin1String(column), QLatin1String(word));
    return conditions;
}

} // namespace

QString CCourseDiaryCriteria::Statement(std::vector<QVariant>& values) const
{
    values.clear();
    Conditions where;
    // Both ticked or neither ticked means no condition on administration.
    if (m_IncludeInternal != m_IncludeExternal)
        where.add(m_IncludeInternal ? QStringLiteral("[DiariedCourse].Internal = TRUE")
                                    : QStringLiteral("[DiariedCourse].Internal = FALSE"));
    if (m_ExcludeZeroMaximum)
        where.add(QStringLiteral("([DiariedCourse].MaximumPlaces > 0)"));
    if (m_ExcludeZeroMinimum)
        where.add(QStringLiteral("([DiariedCourse].MinimumPlaces > 0)"));
    where.anyOf(Included({{m_IncludeScheduled, "Scheduled"}, {m_IncludeCancelled, "Cancelled"},
                          {m_IncludeCompleted, "Completed"}},
                         "Status"));
    where.anyOf(Included({{m_IncludeStandard, "Standard"}, {m_IncludeConference, "Conference"},
                          {m_IncludeAdHoc, "Ad Hoc"}},
                         "Type"));
    // Typed values, bound.
    if (!m_CourseCode.isEmpty()) {
        where.add(QStringLiteral("([DiariedCourse].CourseCode = ?)"));
        // Values follow the order of the ? markers: the code before the description.
        values.emplace_back(m_CourseCode);
    }
    if (!m_Description.isEmpty()) {
        where.add(QStringLiteral("([DiariedCourse].Description = ?)"));
        values.emplace_back(m_Description);
    }
    if (m_UseDateRange == 1) {
        // Either end may be left open, and both dates are inclusive.
        if (!m_DateFrom.isEmpty())
            where.add(QStringLiteral("([DiariedCourse].StartDate >= %1)").arg(StoredDateToSql(m_DateFrom)));
        if (!m_DateTo.isEmpty())
            where.add(QStringLiteral("([DiariedCourse].StartDate <= %1)").arg(StoredDateToSql(m_DateTo)));
    }
    return QStringLiteral("[DiariedCourse]") + where.sql() +
           QStringLiteral(" ORDER BY [DiariedCourse].StartDate, [DiariedCourse].DiariedCourseID");
}

CCourseDiaryCriteria::Booking CCourseDiaryCriteria::BookingOf(long delegates, long minimum, long maximum) const
{
    // A maximum of 0 means no upper limit: 12 delegates are over 10 but not over 0.
    const bool over = delegates > maximum && maximum > 0;
    const bool under = delegates < minimum;
    if (over && !m_IncludeOverBooked)
        return Booking::LeftOut;
    if (under && !m_IncludeUnderBooked)
        return Booking::LeftOut;
    if (!m_IncludeOther && ((minimum <= delegates && delegates <= maximum) || minimum == 0))
        return Booking::LeftOut;
    // Over is tested before under: minimum 8, maximum 5 and 6 delegates satisfy both, and the
    // course counts as over-booked.
    if (over)
        return Booking::Over;
    if (under)
        return Booking::Under;
    return Booking::Other;
}
