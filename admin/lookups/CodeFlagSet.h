#pragma once

#include "BaseSet.h"

#include <QByteArray>

// A code table of a code and its In Use flag: the training, budget and recruitment code
// lists. The code column is named by the table.
class CCodeFlagSet : public CBaseSet
{
public:
    CCodeFlagSet(const QString& table, const QString& codeColumn, CDatabase* database = nullptr);
    QString m_keyfield;
    bool m_InUse = false;
    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

private:
    QString m_table;
    QByteArray m_codeColumn;
};
