#pragma once

#include "ActionListPage.h"

// The place's Actions page: the actions due for the delegate.
class CPlaceActionsPage : public CActionListPage
{
public:
    CPlaceActionsPage();

    enum : int
    {
        IDD = 410
    };

protected:
    void Owner(long* courseId, long* empId, QString* courseStatus) const override;
};
