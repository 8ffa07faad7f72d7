#pragma once

#include "EmployeeTrainingNeedSet.h"

// A training need with its employee's name and leaver flag, read in one statement that its
// user writes (the need's columns, then [Surname], [Firstname] and [left]).
class CTrainingNeedReportSet : public CEmployeeTrainingNeedSet
{
public:
    explicit CTrainingNeedReportSet(CDatabase* database = nullptr);

    QString m_Surname;
    QString m_Firstname;
    bool m_left = false;

    void DoFieldExchange(CFieldExchange* pFX) override;
};
