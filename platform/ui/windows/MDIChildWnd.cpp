#include "MDIChildWnd.h"

#include "Document.h"
#include "MDIFrameWnd.h"
#include "View.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMdiArea>
#include <QMenu>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace {

// Moves a child frame into the main frame's window area where it reaches past it: the area's
// own placement and a later fit to the view take no account of its edges, and every window
// opens wholly on the screen. One larger than the area shows its top left corner.
void KeepChildFrameInsideArea(QMdiSubWindow* window)
{
    QMdiArea* area = window->mdiArea();
    if (!area || window->isMaximized() || window->isMinimized())
        return;
    const QRect room = area->viewport()->rect();
    const QRect frame = window->geometry();
    if (room.isEmpty() || room.contains(frame))
        return;
    const QPoint at(std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width())),
                    std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height())));
    if (at != frame.topLeft())
        window->move(at);
}

// Where a frame asked to open at a given place opens: there, unless another frame already
// stands there, then one title bar's height further down and right, and so on, as the
// desktop cascades its windows; a place where the frame would pass the area's right or bottom
// edge starts again from the one asked for.
QPoint CascadedPlace(QMdiSubWindow* window, QPoint asked)
{
    QMdiArea* area = window->mdiArea();
    if (!area)
        return asked;
    QList<QPoint> taken;
    for (const QMdiSubWindow* other : area->subWindowList())
        if (other != window && other->isVisible() && !other->isMinimized() && !other->isMaximized())
            taken << other->pos();
    const int step = std::max(window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window), 8);
    const QRect room = area->viewport()->rect();
    const QSize size = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
    auto fits = [&](QPoint at) {
        return room.isEmpty() || (at.x() + size.width() <= room.right() + 1 && at.y() + size.height() <= room.bottom() + 1);
    };
    // The places that fit; the one asked for always counts, whatever the frame's size.
    QList<QPoint> places{asked};
    for (QPoint at = asked + QPoint(step, step); fits(at) && places.size() <= taken.size(); at += QPoint(step, step))
        places << at;
    for (const QPoint& at : places)
        if (!taken.contains(at))
            return at;
    return places[taken.size() % places.size()];
}

// The area places a window when it is first shown, after the window's own handling of the
// event: the window is kept inside once placed.
class ChildFramePlacement : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* window = qobject_cast<QMdiSubWindow*>(watched))
                QTimer::singleShot(0, window, [window] { KeepChildFrameInsideArea(window); });
        return false;
    }
};

} // namespace

CMDIChildWnd::CMDIChildWnd()
{
    installEventFilter(new ChildFramePlacement(this));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The system menu holds what the desktop's does: restore, move, size, minimise, maximise
    // and close.
    if (QMenu* menu = systemMenu())
        for (QAction* action : menu->actions())
            if (action->text() == QLatin1String("Stay on &Top"))
                menu->removeAction(action);
    // The area, activating a window while the one before is maximised, restores that one and
    // maximises the new one. A frame of a fixed size is activated without that, so the
    // window behind keeps its maximised state. Connected before the area's own handler.
    connect(this, &QMdiSubWindow::aboutToActivate, this, [this] {
        QMdiArea* area = mdiArea();
        if (!area || (m_cs.style & WS_MAXIMIZEBOX) || area->testOption(QMdiArea::DontMaximizeSubWindowOnActivation))
            return;
        area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, true);
        QTimer::singleShot(0, area, [area] { area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, false); });
    });
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                // The area maximises the window it activates while the one before was
                // maximised; a frame of a fixed size stays at its own size rather than fill
                // the area with the windows behind showing past its form.
                if ((now & Qt::WindowMaximized) && !(m_cs.style & WS_MAXIMIZEBOX)) {
                    showNormal();
                    return;
                }
                if ((now & Qt::WindowMinimized) && !(before & Qt::WindowMinimized))
                    OnSysCommand(SC_MINIMIZE);
                else if ((now & Qt::WindowMaximized) && !(before & Qt::WindowMaximized))
                    OnSysCommand(SC_MAXIMIZE);
                else if (!(now & (Qt::WindowMinimized | Qt::WindowMaximized)) &&
                         (before & (Qt::WindowMinimized | Qt::WindowMaximized)))
                    OnSysCommand(SC_RESTORE);
            });
}

void CMDIChildWnd::Create(CMDIFrameWnd* mainFrame, CView* view)
{
    m_pMainFrame = mainFrame;
    PreCreateWindow(m_cs);
    Qt::WindowFlags flags =
        Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (m_cs.style & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    if (m_cs.style & WS_MAXIMIZEBOX)
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    if (view)
        setWidget(view);
    mainFrame->MDIClient()->addSubWindow(this);
    if (m_cs.x != CW_USEDEFAULT && m_cs.y != CW_USEDEFAULT)
        move(m_cs.x, m_cs.y);
}

void CMDIChildWnd::ResizeToFitView(bool shrinkOnly)
{
    QSize fit = sizeHint();
    if (shrinkOnly)
        fit = fit.boundedTo(size());
    if (!(m_cs.style & WS_THICKFRAME)) {
        setFixedSize(fit);
        KeepChildFrameInsideArea(this);
        return;
    }
    if (m_bSizeable)
        setMinimumSize(sizeHint());
    if (!isMaximized())
        resize(fit);
    KeepChildFrameInsideArea(this);
}

void CMDIChildWnd::SetSizeable()
{
    m_cs.style |= WS_THICKFRAME | WS_MAXIMIZEBOX;
    m_bSizeable = true;
    setMinimumSize(sizeHint());
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    // Placed once its view has given it its size.
    if (!m_bPlaced && m_cs.x != CW_USEDEFAULT && m_cs.y != CW_USEDEFAULT)
        move(CascadedPlace(this, QPoint(m_cs.x, m_cs.y)));
    m_bPlaced = true;
    if (nCmdShow == SW_SHOWMAXIMIZED)
        showMaximized();
    else if (nCmdShow == SW_SHOWMINIMIZED)
        showMinimized();
    else
        showNormal();
    if (m_pMainFrame)
        m_pMainFrame->MDIActivate(this);
    KeepChildFrameInsideArea(this);
}

CView* CMDIChildWnd::GetActiveView() const
{
    return qobject_cast<CView*>(widget());
}

CDocument* CMDIChildWnd::GetActiveDocument() const
{
    CView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

void CMDIChildWnd::OnUpdateFrameTitle()
{
    if (!(m_cs.style & FWS_ADDTOTITLE))
        return;
    if (CDocument* doc = GetActiveDocument())
        setWindowTitle(doc->GetTitle());
}

void CMDIChildWnd::OnSysCommand(unsigned nID)
{
    if (nID == SC_CLOSE)
        OnClose();
}

void CMDIChildWnd::SendSysCommandToView(unsigned nID)
{
    if (CView* view = GetActiveView())
        view->OnSysCommand(nID);
}

void CMDIChildWnd::OnClose()
{
    CDocument* doc = GetActiveDocument();
    if (doc && !doc->CanCloseFrame(this))
        return;
    DestroyWindow();
}

void CMDIChildWnd::PostClose()
{
    QTimer::singleShot(0, this, [this] { OnClose(); });
}

void CMDIChildWnd::DestroyWindow()
{
    if (m_bDestroying)
        return;
    m_bDestroying = true;
    CView* view = GetActiveView();
    if (CDocument* doc = GetActiveDocument())
        doc->RemoveView(view); // may delete the document
    hide();
    if (mdiArea())
        mdiArea()->removeSubWindow(this);
    deleteLater();
}

bool CMDIChildWnd::OnCmdMsg(int id, CCmdUI* ui)
{
    CView* view = GetActiveView();
    return (view && view->OnCmdMsg(id, ui)) || CCmdTarget::OnCmdMsg(id, ui);
}

void CMDIChildWnd::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (!m_bDestroying)
        OnSysCommand(SC_CLOSE);
}
