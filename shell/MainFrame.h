#pragma once

#include "MDIFrameWnd.h"

#include <QBasicTimer>
#include <QPointer>
#include <memory>

class CDocument;
class CDynToolBar;
class CKybApp;
class CMDIChildWnd;
class COpenEndedAbsenceThread;
class CProgressStatusBar;
class QMenu;
class QToolBar;
struct CommandRow;

// The program's main window: the main menu, the toolbar, the screen designer's palette and
// the status bar with its progress bar. Every command of the main menu reaches one of its
// handlers; each command is greyed by the access profile's rights, by an open window of its
// caption, by a screen not built yet, and by the running open-ended absence check, as the
// command table says. It also shows the progress of the background absence check and
// opens its conflicts when there are some.
class CMainFrame : public CMDIFrameWnd
{
public:
    explicit CMainFrame(CKybApp& app, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Builds menu, keys, toolbars and status bar of the resource; the frame stays hidden.
    bool LoadFrame(int resourceId = 128);
    // Takes the user's profile from the application again and re-greys every command.
    void RefreshRights();
    // Runs the command through the route once the event loop gets to it.
    void PostCommand(unsigned commandId);

    CProgressStatusBar* GetStatusBar() const { return m_statusBar; }
    QToolBar* GetToolBar() const { return m_toolBar; }
    QToolBar* GetPalette() const;
    QMenu* GetMenu(const QString& title) const;

    // Whether a child window titled with the command's caption is open; with
    // ignorePageSuffix a wizard's " - Page n" ending is not compared.
    bool FindOpenChildForCommand(unsigned commandId, bool ignorePageSuffix = false) const;
    // Whether the command is greyed for the reasons the command table gives.
    bool IsCommandGreyed(const CommandRow& row) const;
    // The status bar's two designer panes, while a window is designed.
    void ShowDesignerPanes(bool show) override;
    void SetPaneText(int pane, const QString& text) override;

    // The reports that the employee record opens for its employee as well: the caller sets
    // the pending number first (0 for every employee).
    void OpenAttendanceReport();
    void OpenEmployeeDetailsReport();
    void OpenQualificationsReport();
    void OpenTrainingNeedsReport();
    void OpenTrainingDetailsReport();

    // A new window of a view's template; null when the screen is not built or refused.
    CDocument* OpenView(const char* viewClass);

    // Every command reaches its handler here: one of the command table that opens a window or
    // writes asks first whether the user still has his login (SessionLogin), and a user whose
    // login is gone runs none of them.
    bool OnCmdMsg(int id, CCmdUI* ui) override;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void RegisterCommands();
    void BuildMenu(int resourceId);
    void BuildToolBars(int resourceId);
    void ApplyAccelerators(int resourceId);
    bool IsScreenBuilt(const CommandRow& row) const;
    void RunCommand(const CommandRow& row);
    void OpenReport(unsigned commandId, const char* viewClass);

    void OnUserDefinedReport();
    void OnReportDesigner();
    void OnQueryTool();
    void OnPersonnelDiary();
    void OnScreenDesigner();
    void OnUpdateScreenDesigner(CCmdUI* ui);
    void OnShowGrid();
    void OnUpdateShowGrid(CCmdUI* ui);
    void OnUpdateRandomApplicants(CCmdUI* ui);
    void OnAbout();

    void OnStartAbsenceCheck();
    void OnAbsenceCheckProgress(qintptr position, qintptr upper);
    void OnAbsenceCheckFinished();

    CKybApp& m_app;
    CProgressStatusBar* m_statusBar = nullptr;
    QToolBar* m_toolBar = nullptr;
    CDynToolBar* m_palette = nullptr;
    bool m_designerItemsRemoved = false;
    bool m_randomApplicantsRemoved = false;
    QBasicTimer m_flashTimer;
    // The open-ended absence check; a check still running when the frame goes is stopped.
    std::unique_ptr<COpenEndedAbsenceThread> m_absenceCheck;
};
