/*
 * Carries each pay report row from the SELECT into the member that matches its column, through one
 * list of RFX calls kept in the SELECT's order.
 */
#include "EmployeePaySet.h"

#include "RfxHelpers.h"

CEmployeePaySet::CEmployeePaySet(CDatabase* database) : CBaseSet(database)
{
    // Equals the number of RFX calls in DoFieldExchange; a column added there needs this count
    // raised too.
    m_nFields = 11;
}

QString CEmployeePaySet::GetDefaultSQL()
{
    return QStringLiteral("[e-payhist]");
}

void CEmployeePaySet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[empid]", m_empid);
    RFX_DateText(pFX, "[datefrom]", m_datefrom);
    RFX_DateText(pFX, "[dateto]", m_dateto);
    RFX_Double(pFX, "[pay]", m_pay);
    RFX_Text(pFX, "[period]", m_period);
    RFX_DateText(pFX, "[DOB]", m_DOB);
    RFX_Text(pFX, "[EmployType]", m_EmployType);
    RFX_Text(pFX, "[Surname]", m_Surname);
    RFX_Text(pFX, "[FirstName]", m_FirstName);
    RFX_DateText(pFX, "[DateEmploy]", m_DateEmploy);
    RFX_Bool(pFX, "[Left]", m_Left);
}
