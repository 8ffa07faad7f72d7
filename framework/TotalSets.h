#pragma once

#include "BaseSet.h"

// One-value sets for aggregate queries. They have no query of their own: each is opened
// with a SELECT whose result column carries the member's name ([Sum], [Total]).

class CSumSet : public CBaseSet
{
public:
    explicit CSumSet(CDatabase* database = nullptr);
    double m_Sum = 0;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};

class CTotalSet : public CBaseSet
{
public:
    explicit CTotalSet(CDatabase* database = nullptr);
    double m_Total = 0;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};

class CLongTotalSet : public CBaseSet
{
public:
    explicit CLongTotalSet(CDatabase* database = nullptr);
    long m_Total = 0;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
