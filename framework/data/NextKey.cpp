/*
 * Works out a new key by reading the column's MAX through a CLongTotalSet, which is why the result
 * is named [Total].
 */
#include "NextKey.h"

#include "BaseSet.h"
#include "SavePause.h"
#include "TotalSets.h"

namespace {

QString bracketed(const QString& name)
{
    return name.startsWith(QLatin1Char('[')) ? name : QLatin1Char('[') + name + QLatin1Char(']');
}

} // namespace

CNextKey::CNextKey(const QString& table, const QString& column, long defaultKey)
    : m_table(bracketed(table)), m_column(bracketed(column)), m_defaultKey(defaultKey)
{
}

bool CNextKey::GetNextKey(long* key) const
{
    CLongTotalSet set;
    // MAX over no rows still returns one row, holding NULL, so the NULL test finds the empty
    // table; a largest key of 41 gives 42.
    if (!OpenSet(QStringLiteral("SELECT MAX(%1) AS [Total] FROM %2").arg(m_column, m_table), &set,
                 CRecordset::forwardOnly, CRecordset::readOnly))
        return false;
    *key = (set.IsEOF() || set.IsFieldNull(&set.m_Total)) ? m_defaultKey : set.m_Total + 1;
    set.Close();
    PauseBeforeWrite();
    return true;
}
