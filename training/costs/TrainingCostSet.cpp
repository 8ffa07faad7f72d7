/*
 * Maps one record set onto either of two cost tables: the flag given at construction picks the
 * table, its key column and whether the employee is bound, and new keys are drawn from that same
 * table.
 */
#include "TrainingCostSet.h"

#include "RfxHelpers.h"
#include "NextKey.h"

CTrainingCostSet::CTrainingCostSet(CDatabase* database, bool courseCosts)
    : CBaseSet(database), m_bCourseCosts(courseCosts)
{
    // Must match the columns bound in DoFieldExchange: eleven for a course's cost, and
    // [EmployeeID] as the twelfth for a delegate's.
    m_nFields = courseCosts ? 11 : 12;
}

QString CTrainingCostSet::GetDefaultSQL()
{
    return m_bCourseCosts ? QStringLiteral("[DiariedCourse_Cost]") : QStringLiteral("[DelegatePlace_Cost]");
}

void CTrainingCostSet::DoFieldExchange(CFieldExchange* pFX)
{
    RFX_Long(pFX, m_bCourseCosts ? "[CourseCostID]" : "[DelegateCostID]", m_CostID);
    RFX_Long(pFX, "[DiariedCourseID]", m_DiariedCourseID);
    if (!m_bCourseCosts)
        RFX_Long(pFX, "[EmployeeID]", m_EmployeeID);
    RFX_Text(pFX, "[CostType]", m_CostType);
    RFX_Text(pFX, "[Description]", m_Description);
    RFX_DateText(pFX, "[Date]", m_Date);
    RFX_Double(pFX, "[Cost]", m_Cost);
    RFX_Text(pFX, "[BudgetHolder]", m_BudgetHolder);
    RFX_Text(pFX, "[BudgetType]", m_BudgetType);
    RFX_Text(pFX, "[AnalysisCode1]", m_AnalysisCode1);
    RFX_Text(pFX, "[AnalysisCode2]", m_AnalysisCode2);
    RFX_LongBinary(pFX, "[Notes]", m_notesColumn);
    // Passes the notes between m_notesColumn and m_Notes; it names no column of its own, so
    // m_nFields does not count it.
    RFX_MemoText(pFX, m_notesColumn, m_Notes, this);
}

long CTrainingCostSet::GetNextCostID()
{
    long key = -1;
    const CNextKey next(*m_pDatabase, m_bCourseCosts ? QStringLiteral("DiariedCourse_Cost") : QStringLiteral("DelegatePlace_Cost"),
                        m_bCourseCosts ? QStringLiteral("CourseCostID") : QStringLiteral("DelegateCostID"), 0);
    return next.GetNextKey(&key) ? key : -1;
}
