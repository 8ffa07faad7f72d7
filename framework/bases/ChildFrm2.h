#pragma once

#include "MDIChildWnd.h"

// The frame of the record windows: fixed size, not maximisable, at the top left of the MDI
// area, always shown restored. It tells its view when it is minimised or restored, so that a
// record view can react, except for the employee selector.
class CChildFrm2 : public CMDIChildWnd
{
    Q_OBJECT
public:
    CChildFrm2() = default;

    static constexpr int ID_SELECT_EMPLOYEE = 32789;

    void PreCreateWindow(CREATESTRUCT& cs) override;
    void ActivateFrame(int nCmdShow = -1) override;
    void OnSysCommand(unsigned nID) override;
};
