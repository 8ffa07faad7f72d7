#pragma once

#include "ActionListPage.h"

// The course's Actions page: the actions due on the course.
class CCourseActionsPage : public CActionListPage
{
public:
    CCourseActionsPage();

    enum : int
    {
        IDD = 322
    };

protected:
    void Owner(long* courseId, long* empId, QString* courseStatus) const override;
};
