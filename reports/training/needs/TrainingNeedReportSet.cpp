/*
 * Reads the base's need columns first, then three more of the employee, matching the order of the
 * user's statement.
 */
#include "TrainingNeedReportSet.h"

CTrainingNeedReportSet::CTrainingNeedReportSet(CDatabase* database) : CEmployeeTrainingNeedSet(database)
{
    m_nFields += 3;
}

void CTrainingNeedReportSet::DoFieldExchange(CFieldExchange* pFX)
{
    CEmployeeTrainingNeedSet::DoFieldExchange(pFX);
    RFX_Text(pFX, "[Surname]", m_Surname);
    RFX_Text(pFX, "[Firstname]", m_Firstname);
    RFX_Bool(pFX, "[left]", m_left);
}
