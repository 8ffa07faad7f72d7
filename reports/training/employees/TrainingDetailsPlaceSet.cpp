/*
 * Binds six columns of a delegate place in a fixed order.
 */
#include "TrainingDetailsPlaceSet.h"

CTrainingDetailsPlaceSet::CTrainingDetailsPlaceSet(CDatabase* database) : CBaseSet(database)
{
    // Has to match the number of RFX calls in DoFieldExchange, one for each column of the
    // statement.
    m_nFields = 6;
}

QString CTrainingDetailsPlaceSet::GetDefaultSQL()
{
    return QStringLiteral("[DelegatePlace]");
}

void CTrainingDetailsPlaceSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, "[DiariedCourseID]", m_DiariedCourseID);
    RFX_Long(pFX, "[EmployeeID]", m_EmployeeID);
    RFX_Text(pFX, "[Status]", m_Status);
    RFX_Text(pFX, "[Surname]", m_Surname);
    RFX_Text(pFX, "[Firstname]", m_Firstname);
    RFX_Bool(pFX, "[left]", m_left);
}
