/*
 * Sets up a fixed frame and relays minimise and restore to its view, unless the window text equals
 * the selector's caption.
 */
#include "ChildFrm2.h"

#include "Resources.h"

namespace {

// The caption of the employee selector: the tool-tip half of its command's string.
QString selectorCaption()
{
    const QString text = LoadResString(CChildFrm2::ID_SELECT_EMPLOYEE);
    // Everything after the first newline counts: "a\nb" gives "b".
    return text.contains(QLatin1Char('\n')) ? text.section(QLatin1Char('\n'), 1)
                                            : QStringLiteral("Employee Maintenance - Select Employee");
}

} // namespace

void CChildFrm2::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style &= ~(WS_MAXIMIZEBOX | WS_THICKFRAME | FWS_ADDTOTITLE);
    cs.x = 1;
    cs.y = 1;
}

void CChildFrm2::ActivateFrame(int)
{
    CMDIChildWnd::ActivateFrame(SW_RESTORE);
}

void CChildFrm2::OnSysCommand(unsigned nID)
{
    // The base handles the command first, so the view is told afterwards.
    CMDIChildWnd::OnSysCommand(nID);
    if ((nID == SC_MINIMIZE || nID == SC_RESTORE) && GetWindowText() != selectorCaption())
        SendSysCommandToView(nID);
}
