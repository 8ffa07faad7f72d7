#pragma once

#include "BaseSet.h"

class QListWidget;

// One-column set over a code table's [keyfield], used to fill combos and lists. The user
// stores a table name or a SELECT in m_strDefaultSQL before the set is opened. The wider
// variants add the code's description or its in-use flag.
class CTabSet : public CBaseSet
{
public:
    explicit CTabSet(CDatabase* database = nullptr);
    QString m_strDefaultSQL;
    QString m_keyfield;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};

class CTabSet2 : public CTabSet
{
public:
    explicit CTabSet2(CDatabase* database = nullptr);
    QString m_description;
    void DoFieldExchange(CFieldExchange* pFX) override;
};

class CTabSet3 : public CTabSet
{
public:
    explicit CTabSet3(CDatabase* database = nullptr);
    bool m_InUse = false;
    void DoFieldExchange(CFieldExchange* pFX) override;
};

// Fills a filter list: "<<BLANK>>" first, then every non-empty [keyfield] of the query in
// its order (duplicates kept). A query that cannot be opened leaves "<<BLANK>>" alone.
void FillListBoxFromQuery(const QString& sql, QListWidget* listBox);
// The same values as a list, for callers without a list widget; values bind the query's "?"s.
QStringList ListFromQuery(const QString& sql, const std::vector<QVariant>& values = {});
