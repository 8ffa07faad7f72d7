/*
 * Receives each fetched row's course code as text and its days as a single-precision number, code
 * before days.
 */
#include "TrainSummarySet.h"

CTrainSummarySet::CTrainSummarySet(CDatabase* database) : CBaseSet(database)
{
    m_nFields = 2;
}

QString CTrainSummarySet::GetDefaultSQL()
{
    return QStringLiteral("[e-training]");
}

void CTrainSummarySet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[CourseCode]", m_CourseCode);
    RFX_Single(pFX, "[Days]", m_Days);
}
