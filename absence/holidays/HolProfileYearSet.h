#pragma once

#include "BaseSet.h"

#include <QDate>

// The company's holiday years ([v-holyear]): one row per company holiday profile and year
// with its first and last day. It binds only columns that [e-holyear] has too, so it also
// reads an employee's years.
class CHolProfileYearSet : public CBaseSet
{
public:
    explicit CHolProfileYearSet(CDatabase* database = nullptr);

    QString m_Profile;
    QString m_YearNo;
    QString m_StartDate;
    QString m_EndDate;
    // The dates of the year OpenCurrentYear found.
    QDate m_start;
    QDate m_end;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;

    // Opens the set on the profile's company year that contains today (its first and last
    // days included) and reads its dates; false when there is none or its dates are not
    // dates.
    bool OpenCurrentYear(const QString& profile);
};
