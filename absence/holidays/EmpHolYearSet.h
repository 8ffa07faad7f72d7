#pragma once

#include "BaseSet.h"
#include "LongBinary.h"

// An employee's holiday years ([e-holyear]): one row per employee, holiday profile and year,
// with the year's entitlement, the days brought forward and whether it is still open. The
// dates are filled only for the per-employee profiles; a company profile's years are dated
// by [v-holyear].
class CEmpHolYearSet : public CBaseSet
{
public:
    explicit CEmpHolYearSet(CDatabase* database = nullptr);

    long m_empid = 0;
    QString m_YearNo;
    double m_Entitlement = 0;
    double m_PrevYear = 0;
    QString m_Profile;
    bool m_Open = false;
    CLongBinary m_NotesColumn;
    QString m_Notes;
    QString m_StartDate;
    QString m_EndDate;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
