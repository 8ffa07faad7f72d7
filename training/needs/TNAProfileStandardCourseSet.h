#pragma once

#include "BaseSet.h"

// The member needs of TNA profiles ([TNAProfile_StandardTrainingNeed]), read by position:
// always opened on a "SELECT *" of that table.
class CTNAProfileStandardCourseSet : public CBaseSet
{
public:
    explicit CTNAProfileStandardCourseSet(CDatabase* database = nullptr);

    QString m_TNAProfile;
    QString m_TrainingNeed;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
