#include "DesignerState.h"

#include "KybApp.h"

#include <QPointer>
#include <QWidget>

namespace {

struct State
{
    QPointer<QWidget> designed;
    bool designMode = false;
    bool designerAllowed = true;
    bool showGrid = false;
};

State& state()
{
    static State s;
    return s;
}

} // namespace

namespace DesignerState {

// The application object holds the state once it exists; before that (tests of a window on
// its own) this file keeps it.
bool DesignMode()
{
    return CKybApp::instance() ? CKybApp::instance()->m_bDesignMode : state().designMode;
}

void SetDesignMode(bool on)
{
    state().designMode = on;
    if (CKybApp::instance())
        CKybApp::instance()->m_bDesignMode = on;
}

bool DesignerAllowed()
{
    return CKybApp::instance() ? CKybApp::instance()->m_bDesignerAllowed : state().designerAllowed;
}

void SetDesignerAllowed(bool allowed)
{
    state().designerAllowed = allowed;
    if (CKybApp::instance())
        CKybApp::instance()->m_bDesignerAllowed = allowed;
}

bool ShowGrid()
{
    return CKybApp::instance() ? CKybApp::instance()->m_bShowGrid : state().showGrid;
}

void SetShowGrid(bool on)
{
    state().showGrid = on;
    if (CKybApp::instance())
        CKybApp::instance()->m_bShowGrid = on;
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

} // namespace DesignerState
