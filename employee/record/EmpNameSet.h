#pragma once

#include "BaseSet.h"

// An employee's id and name parts ([Employee]); the light set for lists and look-ups that
// need no more than the name.
class CEmpNameSet : public CBaseSet
{
public:
    explicit CEmpNameSet(CDatabase* database = nullptr);

    long m_empid = 0;
    QString m_Surname;
    QString m_Firstname;
    QString m_Middle_Names;
    QString m_title;
    bool m_left = false;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
