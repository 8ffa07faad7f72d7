/*
 * Carries the rows of the cost analysis from the database into two code members and a cost, which
 * the caller's statement must supply in that order.
 */
#include "TrainingCostAnalysisSet.h"

CTrainingCostAnalysisSet::CTrainingCostAnalysisSet(CDatabase* database) : CBaseSet(database)
{
    // Matches the three RFX calls in DoFieldExchange.
    m_nFields = 3;
}

QString CTrainingCostAnalysisSet::GetDefaultSQL()
{
    return QStringLiteral("SELECT [AnalysisCode1], [AnalysisCode2], [Cost] FROM [DiariedCourse_Cost] UNION ALL "
                          "SELECT [AnalysisCode1], [AnalysisCode2], [Cost] FROM [DelegatePlace_Cost] "
                          "ORDER BY [AnalysisCode1], [AnalysisCode2]");
}

void CTrainingCostAnalysisSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Text(pFX, "[AnalysisCode1]", m_AnalysisCode1);
    RFX_Text(pFX, "[AnalysisCode2]", m_AnalysisCode2);
    RFX_Double(pFX, "[Cost]", m_Cost);
}
