/*
 * Maps one row of an employee query to six members by position, so the exchange calls must follow
 * the column order of the SELECT.
 */
#include "SearchEmployeeSet.h"

CSearchEmployeeSet::CSearchEmployeeSet(CDatabase* database) : CBaseSet(database)
{
    // Must equal the number of RFX calls in DoFieldExchange.
    m_nFields = 6;
}

QString CSearchEmployeeSet::GetDefaultSQL()
{
    return QStringLiteral(
        "SELECT [empid], [Surname], [Firstname], [Middle Names], [LocCode], [DeptCode] FROM [Employee]");
}

void CSearchEmployeeSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[empid]", m_empid);
    RFX_Text(pFX, "[Surname]", m_Surname);
    RFX_Text(pFX, "[Firstname]", m_Firstname);
    RFX_Text(pFX, "[Middle Names]", m_Middle_Names);
    RFX_Text(pFX, "[LocCode]", m_LocCode);
    RFX_Text(pFX, "[DeptCode]", m_DeptCode);
}
