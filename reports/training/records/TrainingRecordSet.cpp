/*
 * Binds the base's training columns, then three more, so m_nFields grows by three and the order
 * follows the statement.
 */
#include "TrainingRecordSet.h"

CTrainingRecordSet::CTrainingRecordSet(CDatabase* database) : CTrainSet(database)
{
    m_nFields += 3;
}

void CTrainingRecordSet::DoFieldExchange(CFieldExchange* pFX)
{
    CTrainSet::DoFieldExchange(pFX);
    RFX_Text(pFX, "[Surname]", m_Surname);
    RFX_Text(pFX, "[Firstname]", m_Firstname);
    RFX_Text(pFX, "[Description]", m_CourseDescription);
}
