#pragma once

#include "MDIChildWnd.h"

// The frame of the personnel action diary: sizeable and maximisable, never smaller than
// 250 by 250 pixels.
class CChildFrame3 : public CMDIChildWnd
{
    Q_OBJECT
public:
    CChildFrame3();

    static constexpr int kMinimumSize = 250;
};
