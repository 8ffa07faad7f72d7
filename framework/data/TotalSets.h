#pragma once

#include "BaseSet.h"

// The base of the one-value and count sets: they have no query of their own and are always
// opened with a SELECT whose result columns carry the members' names ([Sum], [Total] ...).
// Opened with their default they fail with the database's error.
class CAggregateSet : public CBaseSet
{
public:
    using CBaseSet::CBaseSet;
    QString GetDefaultSQL() override { return QStringLiteral("Invalid"); }
};

class CSumSet : public CAggregateSet
{
public:
    explicit CSumSet(CDatabase* database = nullptr);
    double m_Sum = 0;
    void DoFieldExchange(CFieldExchange* pFX) override;
};

class CTotalSet : public CAggregateSet
{
public:
    explicit CTotalSet(CDatabase* database = nullptr);
    double m_Total = 0;
    void DoFieldExchange(CFieldExchange* pFX) override;
};

class CLongTotalSet : public CAggregateSet
{
public:
    explicit CLongTotalSet(CDatabase* database = nullptr);
    long m_Total = 0;
    void DoFieldExchange(CFieldExchange* pFX) override;
};

// The number of rows of a table with its condition ("[e-jobs] WHERE [Shift] = 'X'"); -1 when
// the count cannot be run (the database's error has been shown). values: those of the
// condition's ? markers, in order.
long CountRows(const QString& rows, const std::vector<QVariant>& values = {});
