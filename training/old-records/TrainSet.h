#pragma once

#include "BaseSet.h"
#include "LongBinary.h"

// An employee's training records of the time before courses were diaried ([e-training]):
// one row per course attended, found by employee, course date and course code.
class CTrainSet : public CBaseSet
{
public:
    explicit CTrainSet(CDatabase* database = nullptr);

    long m_empid = 0;
    QString m_CourseDate; // stored form, empty for none
    QString m_CourseCode;
    float m_DurationDays = 0;
    bool m_Type = false; // true: internal
    double m_Cost = 0;
    double m_Expenses = 0;
    QString m_Notes;
    CLongBinary m_NotesColumn;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
