/*
 * Sets the window style of an MDI child frame and routes its help requests. F1 enters with no
 * context and no tracked command, so it goes to the active view.
 */
#include "ChildFrame.h"

#include "CommandHelpTarget.h"
#include "Help.h"
#include "View.h"

#include <QKeyEvent>

namespace {
// Command ids from here on are the frame's own commands, whose topics are by command.
constexpr unsigned kFirstFrameCommand = 0xE002;
constexpr unsigned kMainResource = 128;
} // namespace

void CChildFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style &= ~(WS_MAXIMIZEBOX | WS_THICKFRAME | FWS_ADDTOTITLE);
}

void CChildFrame::ActivateFrame(int)
{
    // The requested show command is ignored.
    CMDIChildWnd::ActivateFrame(SW_RESTORE);
}

bool CChildFrame::OnCommandHelp(unsigned context, unsigned trackingId)
{
    if (context == 0) {
        // An id of 0 also lands here; 0xE002 and above get a topic by command, HID_BASE_COMMAND
        // plus the id.
        if (trackingId < kFirstFrameCommand) {
            CView* view = GetActiveView();
            if (!view) {
                ShowHelpContext(HID_BASE_RESOURCE + kMainResource);
                return true;
            }
            auto* target = dynamic_cast<CCommandHelpTarget*>(view);
            // A view that is no help target gives false, and no topic is shown.
            return target && target->OnCommandHelp(0);
        }
        context = HID_BASE_COMMAND + trackingId;
    }
    ShowHelpContext(context);
    return true;
}

void CChildFrame::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        OnCommandHelp(0);
        return;
    }
    CMDIChildWnd::keyPressEvent(event);
}
