/*
 * Runs the counting statements behind the charts and adds their rows up into totals, groups or
 * single counts. EmployedOnCondition supplies the condition that limits a count to employees of
 * the report date whom the user may see.
 */
#include "ChartCounts.h"

#include "BaseSet.h"
#include "CountSets.h"
#include "UserAccess.h"

#include <QHash>

namespace {

const QLatin1String kCountsBlank("<<BLANK>>");

} // namespace

TwoTotals ReadTwoTotals(const QString& sql)
{
    TwoTotals totals;
    CCountConditionSet set(0);
    if (!OpenSet(sql, &set, CRecordset::snapshot))
        return totals;
    for (; !set.IsEOF(); set.MoveNext()) {
        // A row clears this even when its count is 0, so a zero total and a result without rows
        // stay distinct.
        totals.empty = false;
        (set.m_Condition != 0 ? totals.first : totals.second) += set.m_Count;
    }
    return totals;
}

bool ReadLevelGroups(const QString& sql, int grouping, QList<ChartGroup>& groups)
{
    groups.clear();
    CCountConditionSet set(grouping);
    if (!OpenSet(sql, &set, CRecordset::snapshot))
        return false;
    ChartGroup blank{kCountsBlank, 0, 0};
    // Holds positions, not pointers, because append may move the groups. The blank group goes in
    // front only after the loop, as an earlier prepend would shift these positions.
    QHash<QString, qsizetype> where;
    for (; !set.IsEOF(); set.MoveNext()) {
        ChartGroup* group = &blank;
        if (!set.m_GroupCode.isEmpty()) {
            auto found = where.constFind(set.m_GroupCode);
            if (found == where.constEnd()) {
                found = where.insert(set.m_GroupCode, groups.size());
                groups.append(ChartGroup{set.m_GroupCode, 0, 0});
            }
            group = &groups[*found];
        }
        (set.m_Condition != 0 ? group->first : group->second) += set.m_Count;
    }
    if (blank.first > 0 || blank.second > 0)
        groups.prepend(blank);
    return true;
}

bool ReadCodeCounts(const QString& sql, QList<CodeCount>& counts)
{
    counts.clear();
    CCountStringSet set(0);
    if (!OpenSet(sql, &set, CRecordset::snapshot))
        return false;
    long blank = 0;
    for (; !set.IsEOF(); set.MoveNext()) {
        // Rows without a code are summed into one entry; the others are taken as they come, so a
        // code in two rows gives two entries.
        if (set.m_String.isEmpty())
            blank += set.m_Count;
        else
            counts.append(CodeCount{set.m_String, set.m_Count});
    }
    if (blank != 0)
        counts.prepend(CodeCount{kCountsBlank, blank});
    return true;
}

long ReadCount(const QString& sql)
{
    CCountAverageSet set(false, 0);
    // A refused statement and one without rows both give 0.
    if (!OpenSet(sql, &set, CRecordset::snapshot) || set.IsEOF())
        return 0;
    return set.m_Count;
}

// Someone who starts on the report date counts; someone marked as left with that day as leaving
// date does not.
QString EmployedOnCondition(const QString& reportDate)
{
    return QStringLiteral("([Employee].[Left] = FALSE OR [Employee].[DateLeft] > #%1#) AND [Employee].[DateEmploy] <= #%1# "
                          "AND (%2)")
        .arg(reportDate, UserAccessFilter());
}
