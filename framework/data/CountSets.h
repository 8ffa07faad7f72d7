#pragma once

#include "TotalSets.h"

// Grouped count sets of the statistics screens: a count per department (grouping 1) or
// location (grouping 2), or one count overall (grouping 0). Opened with a SELECT whose
// result columns are named as the members: [Average], [Condition], [String], [Count],
// then [DeptCode] or [LocCode].

class CCountAverageSet : public CAggregateSet
{
public:
    CCountAverageSet(bool withAverage, int grouping, CDatabase* database = nullptr);
    double m_Average = 0;
    long m_Count = 0;
    QString m_GroupCode;
    void DoFieldExchange(CFieldExchange* pFX) override;

private:
    bool m_withAverage;
    int m_grouping;
};

class CCountConditionSet : public CAggregateSet
{
public:
    explicit CCountConditionSet(int grouping, CDatabase* database = nullptr);
    long m_Condition = 0;
    long m_Count = 0;
    QString m_GroupCode;
    void DoFieldExchange(CFieldExchange* pFX) override;

private:
    int m_grouping;
};

class CCountStringSet : public CAggregateSet
{
public:
    explicit CCountStringSet(int grouping, CDatabase* database = nullptr);
    QString m_String;
    long m_Count = 0;
    QString m_GroupCode;
    void DoFieldExchange(CFieldExchange* pFX) override;

private:
    int m_grouping;
};
