#pragma once

#include "BaseSet.h"

// Summed absence days, opened on the caller's own grouped SELECT: [Days] first, then the
// reason when asked for, then the department or location code of the grouping (0 none,
// 1 department, 2 location). Days arrive in single precision, as the reports total them.
class CAbsenceSummarySet : public CBaseSet
{
public:
    CAbsenceSummarySet(bool withReason, int grouping, CDatabase* database = nullptr);

    float m_Days = 0;
    QString m_absreason;
    QString m_DeptCode;
    QString m_LocCode;

    void DoFieldExchange(CFieldExchange* pFX) override;

private:
    bool m_withReason;
    int m_grouping;
};
