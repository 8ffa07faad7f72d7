#pragma once

#include "BaseSet.h"

// A standard training need of the catalogue ([ValidStandardTrainingNeed]), bound in the
// table's column order: the standard training needs report opens it on statements of its own.
class CStandardTrainingNeedSet : public CBaseSet
{
public:
    explicit CStandardTrainingNeedSet(CDatabase* database = nullptr);

    QString m_TrainingNeed;
    QString m_CourseCode;
    bool m_InUse = true;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
