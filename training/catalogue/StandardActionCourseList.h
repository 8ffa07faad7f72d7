#pragma once

#include "StandardCourseList.h"

// "Standard Actions Maintenance": the standard courses, one of which is chosen to edit its
// course-level and delegate-level standard actions. Courses are neither added nor deleted
// here.
class CStandardActionCourseList : public CStandardCourseList
{
    Q_OBJECT
public:
    explicit CStandardActionCourseList(QWidget* parent = nullptr);

    enum : int
    {
        IDD = 405,
    };

    void OnEdit() override;
};

// Runs the standard action sheet on the course the set stands on; true on OK.
bool EditStandardActions(CBaseSet* set);
