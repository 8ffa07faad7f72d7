#pragma once

#include "BaseSet.h"

// A delegate place with its employee's name and leaver flag, bound by position from its
// user's own statement.
class CTrainingDetailsPlaceSet : public CBaseSet
{
public:
    explicit CTrainingDetailsPlaceSet(CDatabase* database = nullptr);

    long m_DiariedCourseID = 0;
    long m_EmployeeID = 0;
    QString m_Status;
    QString m_Surname;
    QString m_Firstname;
    bool m_left = false;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
