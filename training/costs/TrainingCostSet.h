#pragma once

#include "BaseSet.h"
#include "LongBinary.h"

// The training costs: those of a diaried course as a whole ([DiariedCourse_Cost], course
// flag set) or of one delegate place ([DelegatePlace_Cost]). Both tables have the same
// columns but for the delegate's [EmployeeID], which the course set neither binds nor
// writes (it stays -1).
class CTrainingCostSet : public CBaseSet
{
public:
    CTrainingCostSet(CDatabase* database, bool courseCosts);

    bool IsCourseCosts() const { return m_bCourseCosts; }

    long m_CostID = 0; // [CourseCostID] or [DelegateCostID]
    long m_DiariedCourseID = 0;
    long m_EmployeeID = -1;
    QString m_CostType;
    QString m_Description;
    QString m_Date; // stored form
    double m_Cost = 0;
    QString m_BudgetHolder;
    QString m_BudgetType;
    QString m_AnalysisCode1;
    QString m_AnalysisCode2;
    QString m_Notes;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // One above the highest key of the set's table, 0 for an empty table; -1 when the table
    // cannot be read (the database's text has been shown), so that no key is guessed.
    long GetNextCostID();

private:
    bool m_bCourseCosts;
    CLongBinary m_notesColumn;
};
