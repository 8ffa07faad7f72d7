#pragma once

#include "MDIChildWnd.h"

// The frame of ordinary views: fixed size, not maximisable, titled by its view rather than
// its document, always shown restored. F1 asks for help on the view, or on the command the
// main frame is tracking.
class CChildFrame : public CMDIChildWnd
{
    Q_OBJECT
public:
    CChildFrame() = default;

    void PreCreateWindow(CREATESTRUCT& cs) override;
    void ActivateFrame(int nCmdShow = -1) override;

    // context: an explicit help context (shown unchanged) or 0; trackingId: the menu item or
    // message id being tracked, 0 for none. True when a topic was asked for.
    bool OnCommandHelp(unsigned context, unsigned trackingId = 0);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
