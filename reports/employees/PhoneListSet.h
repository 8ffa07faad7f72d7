#pragma once

#include "BaseSet.h"

// The columns of [Employee] the phone lists print.
class CPhoneListSet : public CBaseSet
{
public:
    CPhoneListSet();

    long m_empid = 0;
    QString m_Surname;
    QString m_Firstname;
    QString m_intextno;
    QString m_portno;
    QString m_DeptCode;
    QString m_LocCode;

    void DoFieldExchange(CFieldExchange* pFX) override;
};
