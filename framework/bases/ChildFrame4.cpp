/*
 * Fixes style and position before creation, and passes the close command to the view instead of
 * the base.
 */
#include "ChildFrame4.h"

void CChildFrame4::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style &= ~(WS_MAXIMIZEBOX | WS_THICKFRAME | FWS_ADDTOTITLE);
    cs.x = 1;
    cs.y = 1;
}

void CChildFrame4::OnSysCommand(unsigned nID)
{
    if (nID == SC_CLOSE)
        SendSysCommandToView(nID);
    else
        CMDIChildWnd::OnSysCommand(nID);
}
