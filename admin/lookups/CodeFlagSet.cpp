/*
 * Maps a two-column code table named at run time; the bracketed column name is a member so its
 * text outlives each exchange.
 */
#include "CodeFlagSet.h"

CCodeFlagSet::CCodeFlagSet(const QString& table, const QString& codeColumn, CDatabase* database)
    : CBaseSet(database), m_table(table), m_codeColumn(QByteArray(1, '[') + codeColumn.toLatin1() + ']')
{
    m_nFields = 2;
}

QString CCodeFlagSet::GetDefaultSQL()
{
    return m_table;
}

void CCodeFlagSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, m_codeColumn.constData(), m_keyfield);
    RFX_Bool(pFX, "[InUse]", m_InUse);
}
