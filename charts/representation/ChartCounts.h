#pragma once

#include <QList>
#include <QString>

// Reading the counts the charts draw. Rows are taken by what they hold, never by where the
// database puts them: a group's two counts are found by their condition value, and blank
// codes are collected wherever they come.

// The counts of a statement of [Condition] and [Count] rows: first for a true condition,
// second for a false one; empty when the statement gave no row (or was refused: shown).
struct TwoTotals
{
    long first = 0;
    long second = 0;
    bool empty = true;
};
TwoTotals ReadTwoTotals(const QString& sql);

// A department or location (grouping 1 or 2) with its two counts; employees without a code
// form the group "<<BLANK>>", first, when it counts anybody. False when refused (shown).
struct ChartGroup
{
    QString code;
    long first = 0;
    long second = 0;
};
bool ReadLevelGroups(const QString& sql, int grouping, QList<ChartGroup>& groups);

// Codes and their counts of a statement of a code and a count ([String], [Count]); empty and
// null codes form the one group "<<BLANK>>", first.
struct CodeCount
{
    QString code;
    long count = 0;
};
bool ReadCodeCounts(const QString& sql, QList<CodeCount>& counts);

// The count of a one-count statement; 0 when refused (the error shown).
long ReadCount(const QString& sql);

// "([Employee].[Left] = FALSE OR [Employee].[DateLeft] > #D#) AND [Employee].[DateEmploy] <= #D#":
// employed on the report date, and one the logged-in user may see.
QString EmployedOnCondition(const QString& reportDate);
