/*
 * Maps the [v-dept] table to a recordset and reads it for two helpers, each opening a read-only
 * snapshot of its own: one looks up a single description, the other fills a combo.
 */
#include "DeptSet.h"

#include "DialogBuilder.h"
#include "SqlText.h"

#include <QComboBox>

CDeptSet::CDeptSet(CDatabase* database) : CBaseSet(database)
{
    // Must equal the number of RFX calls in DoFieldExchange.
    m_nFields = 3;
}

QString CDeptSet::GetDefaultSQL()
{
    return QStringLiteral("[v-dept]");
}

void CDeptSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[DeptCode]", m_DeptCode);
    RFX_Text(pFX, "[DeptDesc]", m_DeptDesc);
    RFX_Bool(pFX, "[InUse]", m_InUse);
}

QString GetDepartmentDescription(const QString& code)
{
    CDeptSet set;
    // Set before opening, since the statement's ? takes its value from here.
    set.m_params = {code};
    if (!OpenSet(QStringLiteral("[v-dept] where [v-dept].deptcode = ?"), &set,
                 CRecordset::snapshot, CRecordset::readOnly) ||
        set.IsEOF())
        return QString();
    return set.m_DeptDesc;
}

void FillDepartmentCombo(QComboBox* combo)
{
    // Added as the template asks: a sorted combo sorts the blank entry and the codes.
    ComboAddString(combo, QStringLiteral("<<BLANK>>"));
    CDeptSet set;
    // If the table cannot be opened, the combo still has its blank entry.
    if (!OpenSet(QString(), &set, CRecordset::snapshot, CRecordset::readOnly))
        return;
    for (; !set.IsEOF(); set.MoveNext())
        if (!set.m_DeptCode.isEmpty())
            ComboAddString(combo, set.m_DeptCode);
}
