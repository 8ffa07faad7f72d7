#pragma once

#include "BaseSet.h"
#include "LongBinary.h"

// One training need of an employee ([Employee_TrainingNeed]), bound in the table's column
// order: the training needs report reads the table by position.
class CEmployeeTrainingNeedSet : public CBaseSet
{
public:
    explicit CEmployeeTrainingNeedSet(CDatabase* database = nullptr);

    long m_EmployeeID = 0;
    QString m_TrainingNeed;
    QString m_CourseCode;
    QString m_TargetDate; // stored date text; empty for none
    QString m_Status;
    QString m_Narrative;
    CLongBinary m_NarrativeColumn;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
