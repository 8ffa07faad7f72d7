/*
 * Binds a user's access rows; UserRowsSql fills the set's parameter list and returns the statement
 * whose "?" takes it, so the two belong to the same opening.
 */
#include "DeptLoc.h"

CDeptLoc::CDeptLoc(CDatabase* database) : CBaseSet(database)
{
    m_nFields = 3;
}

QString CDeptLoc::GetDefaultSQL()
{
    return QStringLiteral("[v-deptlocover]");
}

void CDeptLoc::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[Initials]", m_Initials);
    RFX_Text(pFX, "[DeptCode]", m_DeptCode);
    RFX_Text(pFX, "[LocCode]", m_LocCode);
}

QString CDeptLoc::UserRowsSql(CRecordset& set, const QString& initials)
{
    set.m_params = {initials};
    return QStringLiteral("[v-deptlocover] where [v-deptlocover].initials = ?");
}
