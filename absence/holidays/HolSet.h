#pragma once

#include "BaseSet.h"
#include "LongBinary.h"

// An employee's booked holidays ([e-hols]): one row per holiday, charged to one holiday year
// of one profile, with its first and last days (both inside the holiday) and the days it
// counts against the entitlement. The columns stand in this order in the table too: some
// callers read "select *" by position.
class CHolSet : public CBaseSet
{
public:
    explicit CHolSet(CDatabase* database = nullptr);

    long m_empid = 0;
    QString m_Profile;
    QString m_YearNo;
    QString m_StartDate;
    QString m_EndDate;
    double m_Taken = 0;
    CLongBinary m_NarColumn;
    QString m_Nar;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
