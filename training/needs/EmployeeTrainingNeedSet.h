#pragma once

#include "BaseSet.h"
#include "LongBinary.h"

#include <QStringList>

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

    // The record's columns as texts, so that the rows a window listed can be compared with
    // the rows a save reads again under its hold (RowsAsRead.h).
    QStringList Texts() const;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
