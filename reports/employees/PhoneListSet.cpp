/*
 * Binds seven columns of an employee row to members; the field count must equal the number of RFX
 * calls in DoFieldExchange.
 */
#include "PhoneListSet.h"

CPhoneListSet::CPhoneListSet()
{
    m_nFields = 7;
}

void CPhoneListSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[empid]", m_empid);
    RFX_Text(pFX, "[Surname]", m_Surname);
    RFX_Text(pFX, "[Firstname]", m_Firstname);
    RFX_Text(pFX, "[intextno]", m_intextno);
    RFX_Text(pFX, "[portno]", m_portno);
    RFX_Text(pFX, "[DeptCode]", m_DeptCode);
    RFX_Text(pFX, "[LocCode]", m_LocCode);
}
