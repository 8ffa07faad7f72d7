#include "MDIFrameWnd.h"

#include "CmdUI.h"
#include "MDIChildWnd.h"
#include "SelectWindowDlg.h"
#include "WinApp.h"
#include "WindowKeys.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace {
CMDIFrameWnd* firstFrame = nullptr;
constexpr char commandProperty[] = "commandId";
constexpr char windowListProperty[] = "mdiWindowList";
// The Window menu is the one holding a command of this range (arrange, cascade, tile ...).
constexpr int kFirstWindowCommand = 0xE130;
constexpr int kLastWindowCommand = 0xE13F;
constexpr int kListedWindows = 9;
} // namespace

CMDIFrameWnd* AfxGetMainWnd()
{
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd)
        return app->m_pMainWnd;
    return firstFrame;
}

CMDIFrameWnd::CMDIFrameWnd(QWidget* parent) : QMainWindow(parent), m_mdi(new QMdiArea(this))
{
    CWindowKeys::Install();
    setCentralWidget(m_mdi);
    // A window past the area's edge (a fixed-size one after Tile, one larger than the area)
    // stays reachable.
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    if (!firstFrame)
        firstFrame = this;
    if (CWinApp* app = AfxGetApp(); app && !app->m_pMainWnd)
        app->m_pMainWnd = this;
    m_sinceIdleUpdate.start();
    if (auto* dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &CMDIFrameWnd::OnAboutToBlock);
}

CMDIFrameWnd::~CMDIFrameWnd()
{
    if (firstFrame == this)
        firstFrame = nullptr;
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
}

void CMDIFrameWnd::ShowDesignerPanes(bool) {}

void CMDIFrameWnd::SetPaneText(int, const QString&) {}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const
{
    return qobject_cast<CMDIChildWnd*>(m_mdi->currentSubWindow());
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* child)
{
    m_mdi->setActiveSubWindow(child);
}

void CMDIFrameWnd::MDICascade()
{
    m_mdi->cascadeSubWindows();
}

void CMDIFrameWnd::MDITile()
{
    m_mdi->tileSubWindows();
}

void CMDIFrameWnd::MDIIconArrange()
{
    // Minimised frames line up along the bottom of the area as the area lays them out.
    for (QMdiSubWindow* w : m_mdi->subWindowList())
        if (w->isMinimized())
            w->showMinimized();
}

void CMDIFrameWnd::MDINext(bool previous)
{
    CMDIChildWnd* active = MDIGetActive();
    if (!active)
        return;
    // From the top of the stack down, starting after the active frame and coming round.
    QList<QMdiSubWindow*> stack = m_mdi->subWindowList(QMdiArea::StackingOrder);
    std::reverse(stack.begin(), stack.end());
    const qsizetype at = stack.indexOf(active);
    if (at < 0)
        return;
    QList<QMdiSubWindow*> others = stack.mid(at + 1) + stack.mid(0, at);
    others.removeIf([](const QMdiSubWindow* w) { return w->isHidden() || !w->isEnabled(); });
    if (others.isEmpty())
        return;
    m_mdi->setActiveSubWindow(previous ? others.last() : others.first());
    if (!previous)
        active->lower();
}

void CMDIFrameWnd::ActivateListed(QMdiSubWindow* window)
{
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    m_mdi->setActiveSubWindow(window);
}

void CMDIFrameWnd::MDIMoreWindows()
{
    QList<QMdiSubWindow*> windows = m_mdi->subWindowList(QMdiArea::CreationOrder);
    windows.removeIf([](const QMdiSubWindow* w) { return w->isHidden(); });
    CSelectWindowDlg dialog(windows, m_mdi->currentSubWindow(), this);
    if (dialog.DoModal() == IDOK)
        ActivateListed(dialog.Chosen());
}

void CMDIFrameWnd::UpdateWindowList(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        if (action->property(windowListProperty).toBool()) {
            menu->removeAction(action);
            action->deleteLater();
        }
    }
    QList<QMdiSubWindow*> windows = m_mdi->subWindowList(QMdiArea::CreationOrder);
    windows.removeIf([](const QMdiSubWindow* w) { return w->isHidden(); });
    if (windows.isEmpty())
        return;
    menu->addSeparator()->setProperty(windowListProperty, true);
    QMdiSubWindow* active = m_mdi->currentSubWindow();
    // The menu holds nine; the active window is always among them, in the ninth place when it
    // comes later, and the rest are reached through "More Windows...".
    QList<QMdiSubWindow*> listed = windows.mid(0, kListedWindows);
    if (active && windows.indexOf(active) >= kListedWindows)
        listed.last() = active;
    for (qsizetype i = 0; i < listed.size(); ++i) {
        QMdiSubWindow* window = listed[i];
        QString title = window->windowTitle();
        title.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction* action = menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(title));
        action->setProperty(windowListProperty, true);
        action->setCheckable(true);
        action->setChecked(window == active);
        connect(action, &QAction::triggered, window, [this, window] { ActivateListed(window); });
    }
    if (windows.size() > kListedWindows) {
        QAction* more = menu->addAction(QStringLiteral("&More Windows..."));
        more->setProperty(windowListProperty, true);
        connect(more, &QAction::triggered, this, [this] { MDIMoreWindows(); }, Qt::QueuedConnection);
    }
}

QAction* CMDIFrameWnd::CommandAction(int id)
{
    QAction*& action = m_actions[id];
    if (!action) {
        action = new QAction(this);
        action->setProperty(commandProperty, id);
        connect(action, &QAction::triggered, this, [this, id] {
            const QPointer<CMDIFrameWnd> frame(this);
            RouteCommand(id);
            // A command can change what its neighbours allow (Next on the last employee): the
            // toolbar's buttons, which no menu opening updates, follow at once rather than at
            // the next idle moment.
            if (frame)
                frame->UpdateCommandActions();
        });
    }
    return action;
}

bool CMDIFrameWnd::RouteCommand(int id)
{
    return OnCmdMsg(id, nullptr);
}

bool CMDIFrameWnd::OnCmdMsg(int id, CCmdUI* ui)
{
    if (CMDIChildWnd* child = MDIGetActive(); child && child->OnCmdMsg(id, ui))
        return true;
    if (CCmdTarget::OnCmdMsg(id, ui))
        return true;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, ui);
}

void CMDIFrameWnd::WatchMenu(QMenu* menu)
{
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        bool windowMenu = false;
        for (QAction* action : menu->actions()) {
            const QVariant id = action->property(commandProperty);
            if (id.isValid()) {
                CCmdUI ui(id.toInt(), action);
                ui.DoUpdate(this, true);
                windowMenu = windowMenu || (id.toInt() >= kFirstWindowCommand && id.toInt() <= kLastWindowCommand);
            }
        }
        if (windowMenu)
            UpdateWindowList(menu);
    });
}

void CMDIFrameWnd::UpdateCommandActions()
{
    for (const auto& [id, action] : m_actions) {
        CCmdUI ui(id, action);
        ui.DoUpdate(this, true);
    }
}

void CMDIFrameWnd::OnAboutToBlock()
{
    // The loop is about to wait: the moment the original ran its idle processing. Throttled,
    // because updating an action can itself wake the loop.
    if (m_inIdle)
        return;
    if (const qint64 elapsed = m_sinceIdleUpdate.elapsed(); elapsed < 100) {
        // Too soon: wake the loop when it is time, so the update is late but never lost.
        if (!m_idleWakePending) {
            m_idleWakePending = true;
            QTimer::singleShot(100 - elapsed, this, [this] { m_idleWakePending = false; });
        }
        return;
    }
    m_inIdle = true;
    m_sinceIdleUpdate.restart();
    UpdateCommandActions();
    if (CWinApp* app = AfxGetApp())
        app->OnIdle(0);
    m_inIdle = false;
}
