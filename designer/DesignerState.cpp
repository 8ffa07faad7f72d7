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
    return state().designerAllowed;
}

void SetDesignerAllowed(bool allowed)
{
    state().designerAllowed = allowed;
}

bool ShowGrid()
{
    return state().showGrid;
}

void SetShowGrid(bool on)
{
    state().showGrid = on;
}

QWidget* DesignedWindow()
{
    return state().designed;
}

void SetDesignedWindow(QWidget* window)
{
    state().designed = window;
}

} // namespace DesignerState
