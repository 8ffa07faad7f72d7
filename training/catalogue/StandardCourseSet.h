#pragma once

#include "BaseSet.h"

// A standard course of the training catalogue ([ValidStandardCourse]). Its columns are bound
// in the table's physical order: readers open it on "SELECT * FROM ValidStandardCourse".
class CStandardCourseSet : public CBaseSet
{
public:
    explicit CStandardCourseSet(CDatabase* database = nullptr);

    QString m_CourseCode;
    QString m_Description;
    bool m_Internal = false;
    QString m_Provider;
    QString m_TrainerName;
    float m_Duration = 0;
    bool m_InUse = true;

    QString GetDefaultSQL() override;
    void DoFieldExchange(CFieldExchange* pFX) override;
};
