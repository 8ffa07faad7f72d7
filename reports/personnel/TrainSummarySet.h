#pragma once

#include "BaseSet.h"

// Course days per course code over the employees' training records; its users open it on
// their own grouped statement, whose two columns are bound by position.
class CTrainSummarySet : public CBaseSet
{
public:
    explicit CTrainSummarySet(CDatabase* database = nullptr);

    QString m_CourseCode;
    float m_Days = 0;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
