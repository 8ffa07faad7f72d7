/*
 * Ties the columns of [Users] to the members, for whichever caller opens the set.
 */
#include "UserSet.h"

CUserSet::CUserSet(CDatabase* database) : CBaseSet(database)
{
    // Must equal the number of RFX calls in DoFieldExchange.
    m_nFields = 5;
}

QString CUserSet::GetDefaultSQL()
{
    return QStringLiteral("[Users]");
}

void CUserSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[Initials]", m_Initials);
    RFX_Text(pFX, "[UserName]", m_UserName);
    RFX_Text(pFX, "[Password]", m_Password);
    RFX_Text(pFX, "[Profile]", m_Profile);
    RFX_Int(pFX, "[SecLevel]", m_SecLevel);
}
