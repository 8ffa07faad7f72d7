/*
 * Reads code tables through small recordsets and turns a query's keys into list entries. The wider
 * sets run CTabSet's exchange first and then add one column of their own, so the m_nFields of each
 * constructor must equal the number of RFX calls made in all.
 */
#include "TabSet.h"

#include <QListWidget>

CTabSet::CTabSet(CDatabase* database) : CBaseSet(database)
{
    m_nFields = 1;
}

QString CTabSet::GetDefaultSQL()
{
    return m_strDefaultSQL;
}

void CTabSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[keyfield]", m_keyfield);
}

CTabSet2::CTabSet2(CDatabase* database) : CTabSet(database)
{
    m_nFields = 2;
}

void CTabSet2::DoFieldExchange(CFieldExchange* pFX)
{
    CTabSet::DoFieldExchange(pFX);
    RFX_Text(pFX, "[description]", m_description);
}

CTabSet3::CTabSet3(CDatabase* database) : CTabSet(database)
{
    m_nFields = 2;
}

void CTabSet3::DoFieldExchange(CFieldExchange* pFX)
{
    CTabSet::DoFieldExchange(pFX);
    RFX_Bool(pFX, "[InUse]", m_InUse);
}

QStringList ListFromQuery(const QString& sql, const std::vector<QVariant>& bound)
{
    QStringList values{QStringLiteral("<<BLANK>>")};
    CTabSet set;
    set.m_params = bound;
    if (!OpenSet(sql, &set, CRecordset::dynaset, CRecordset::readOnly))
        return values;
    for (; !set.IsEOF(); set.MoveNext())
        if (!set.m_keyfield.isEmpty())
            values << set.m_keyfield;
    return values;
}

void FillListBoxFromQuery(const QString& sql, QListWidget* listBox)
{
    // The values are added after those the list box already holds; a caller that refills it must
    // clear it first.
    listBox->addItems(ListFromQuery(sql));
}
