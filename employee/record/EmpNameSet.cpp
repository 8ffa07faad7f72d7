/*
 * Reads six columns of [Employee] through an explicit select list, which DoFieldExchange binds to
 * the members in the same order.
 */
#include "EmpNameSet.h"

CEmpNameSet::CEmpNameSet(CDatabase* database) : CBaseSet(database)
{
    m_nFields = 6;
}

QString CEmpNameSet::GetDefaultSQL()
{
    // The brackets are required: [Middle Names] holds a space and [left] is an SQL keyword.
    return QStringLiteral(
        "SELECT [empid], [Surname], [Firstname], [Middle Names], [title], [left] FROM [Employee]");
}

void CEmpNameSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[empid]", m_empid);
    RFX_Text(pFX, "[Surname]", m_Surname);
    RFX_Text(pFX, "[Firstname]", m_Firstname);
    RFX_Text(pFX, "[Middle Names]", m_Middle_Names);
    RFX_Text(pFX, "[title]", m_title);
    RFX_Bool(pFX, "[left]", m_left);
}
