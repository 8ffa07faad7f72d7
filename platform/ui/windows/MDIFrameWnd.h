#pragma once

#include "CmdTarget.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <unordered_map>

class CMDIChildWnd;
class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

// The main frame: child frames in an MDI area, one action per command id. A command goes
// to the active child frame (its view, the view's document, the frame), then to the main
// frame, then to the application. Update handlers decide each command's state right before
// a watched menu shows and, at most every 100 ms, when the event loop goes idle; a command
// nobody handles is disabled. The menu holding the Window commands (cascade, tile, arrange)
// lists the open child frames after them, "&1 Title" and so on up to nine, the active one
// checked, then "More Windows..." when there are more; choosing one activates it. The area
// shows scroll bars when a frame lies past its edge.
class CMDIFrameWnd : public QMainWindow, public CCmdTarget
{
    Q_OBJECT
public:
    explicit CMDIFrameWnd(QWidget* parent = nullptr);
    ~CMDIFrameWnd() override;

    QMdiArea* MDIClient() const { return m_mdi; }
    CMDIChildWnd* MDIGetActive() const;
    CMDIChildWnd* GetActiveFrame() const { return MDIGetActive(); }
    void MDIActivate(CMDIChildWnd* child);
    void MDICascade();
    void MDITile();
    void MDIIconArrange();
    // The next child frame, the one under the active frame, which then goes to the bottom;
    // the previous one is the bottom frame. Ctrl+F6 and Ctrl+Shift+F6.
    void MDINext(bool previous = false);
    // "More Windows...": asks which of the open child frames to activate.
    void MDIMoreWindows();
    void RecalcLayout() {}

    // The action of a command, made on first use and owned by the frame.
    QAction* CommandAction(int id);
    // Runs the command through the route; false when nobody handled it.
    bool RouteCommand(int id);
    // Runs the update handlers of a menu's commands each time before it shows.
    void WatchMenu(QMenu* menu);
    // Runs the update handlers of every command action (the idle update).
    void UpdateCommandActions();

    bool OnCmdMsg(int id, CCmdUI* ui) override;

    // The status bar's two panes that show where the control being designed lies (pane 4)
    // and its size (pane 5), there while windows are being designed. A frame without a
    // status bar has neither, and text for a pane it does not show goes nowhere.
    virtual void ShowDesignerPanes(bool show);
    virtual void SetPaneText(int pane, const QString& text);

private:
    void OnAboutToBlock();
    void UpdateWindowList(QMenu* menu);
    void ActivateListed(QMdiSubWindow* window);
    QMdiArea* m_mdi;
    std::unordered_map<int, QAction*> m_actions;
    QElapsedTimer m_sinceIdleUpdate;
    bool m_inIdle = false;
    bool m_idleWakePending = false;
};

CMDIFrameWnd* AfxGetMainWnd();
