/*
 * Maps the [v-loc] table to a recordset and reads it for two helpers, each with a read-only
 * snapshot of its own: a lookup of one description and the filling of a combo.
 */
#include "LocSet.h"

#include "DialogBuilder.h"
#include "SqlText.h"

#include <QComboBox>

CLocSet::CLocSet(CDatabase* database) : CBaseSet(database)
{
    // Must equal the number of RFX calls in DoFieldExchange.
    m_nFields = 3;
}

QString CLocSet::GetDefaultSQL()
{
    return QStringLiteral("[v-loc]");
}

void CLocSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[LocCode]", m_LocCode);
    RFX_Text(pFX, "[LocDesc]", m_LocDesc);
    RFX_Bool(pFX, "[InUse]", m_InUse);
}

QString GetLocationDescription(const QString& code)
{
    CLocSet set;
    // The value for the statement's ?, needed before the set is opened.
    set.m_params = {code};
    if (!OpenSet(QStringLiteral("[v-loc] where [v-loc].loccode = ?"), &set,
                 CRecordset::snapshot, CRecordset::readOnly) ||
        set.IsEOF())
        return QString();
    return set.m_LocDesc;
}

void FillLocationCombo(QComboBox* combo)
{
    // Added as the template asks: a sorted combo sorts the blank entry and the codes.
    ComboAddString(combo, QStringLiteral("<<BLANK>>"));
    CLocSet set;
    if (!OpenSet(QString(), &set, CRecordset::snapshot, CRecordset::readOnly))
        return;
    for (; !set.IsEOF(); set.MoveNext())
        if (!set.m_LocCode.isEmpty())
            ComboAddString(combo, set.m_LocCode);
}
