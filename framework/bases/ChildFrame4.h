#pragma once

#include "MDIChildWnd.h"

// The frame of the documents mail-merge wizard: fixed size at the top left of the MDI area.
// Its close box does not close it: the wizard view decides whether and how to close.
class CChildFrame4 : public CMDIChildWnd
{
    Q_OBJECT
public:
    CChildFrame4() = default;

    void PreCreateWindow(CREATESTRUCT& cs) override;
    void OnSysCommand(unsigned nID) override;
};
