/*
 * Gives the designer's flags and designed window one point of access, whether or not the
 * application object exists. Reads prefer that object and otherwise use this file's own copy,
 * while writes go to both. The status-bar functions keep no state and do nothing without a main
 * frame.
 */
#include "DesignerState.h"

#include "KybApp.h"
#include "MDIFrameWnd.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

namespace {

struct State
{
    // Turns null by itself when the window is destroyed, so no dangling pointer is handed out.
    QPointer<QWidget> designed;
    bool designMode = false;
    bool designerAllowed = true;
    bool showGrid = false;
};

State& state()
{
    // Built at the first call, so it is ready however early a caller comes.
    static State s;
    return s;
}

// The application object holds a flag once it exists; before that (tests of a window on
// its own) this file keeps it.
using AppFlag = bool CKybApp::*;
using OwnFlag = bool State::*;

// The two member pointers must name the same flag, one in each holder.
bool flag(AppFlag inApp, OwnFlag own)
{
    return CKybApp::instance() ? CKybApp::instance()->*inApp : state().*own;
}

void setFlag(AppFlag inApp, OwnFlag own, bool on)
{
    state().*own = on;
    if (CKybApp::instance())
        CKybApp::instance()->*inApp = on;
}

} // namespace

namespace DesignerState {

bool DesignMode()
{
    return flag(&CKybApp::m_bDesignMode, &State::designMode);
}

void SetDesignMode(bool on)
{
    setFlag(&CKybApp::m_bDesignMode, &State::designMode, on);
}

bool DesignerAllowed()
{
    return flag(&CKybApp::m_bDesignerAllowed, &State::designerAllowed);
}

void SetDesignerAllowed(bool allowed)
{
    setFlag(&CKybApp::m_bDesignerAllowed, &State::designerAllowed, allowed);
}

bool ShowGrid()
{
    return flag(&CKybApp::m_bShowGrid, &State::showGrid);
}

void SetShowGrid(bool on)
{
    setFlag(&CKybApp::m_bShowGrid, &State::showGrid, on);
}

QWidget* DesignedWindow()
{
    return CKybApp::instance() ? CKybApp::instance()->m_hWndDesigned.data() : state().designed.data();
}

void SetDesignedWindow(QWidget* window)
{
    state().designed = window;
    if (CKybApp::instance())
        CKybApp::instance()->m_hWndDesigned = window;
}

void ShowDesignerPanes(bool show)
{
    if (CMDIFrameWnd* frame = AfxGetMainWnd())
        frame->ShowDesignerPanes(show);
}

void ShowPlace(const QPoint& point)
{
    if (CMDIFrameWnd* frame = AfxGetMainWnd())
        frame->SetPaneText(4, QStringLiteral(" x: %1, y: %2 ").arg(point.x()).arg(point.y()));
}

void ShowPlace(const QRect& rect)
{
    // Fills pane 4 before the size goes to pane 5: a rectangle at 10, 20 sized 80 by 24 shows " x:
    // 10, y: 20 " and " width: 80, height: 24 ".
    ShowPlace(rect.topLeft());
    if (CMDIFrameWnd* frame = AfxGetMainWnd())
        frame->SetPaneText(5, QStringLiteral(" width: %1, height: %2 ").arg(rect.width()).arg(rect.height()));
}

} // namespace DesignerState
