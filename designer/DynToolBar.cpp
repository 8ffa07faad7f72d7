/*
 * Builds the palette from one table of buttons, turns a press and move on a button into a drag
 * carrying a control type, and keeps design mode in step with the palette's visibility.
 * ToggleDesigner sets m_bFrameToggling while it shows or hides the palette, so the event handlers
 * ignore the command's own changes. Hiding it otherwise reaches EndDesign through hideEvent; a
 * move, resize or minimise first queues a hide, which then takes the same way.
 */
#include "DynToolBar.h"

#include "DesignerEvents.h"
#include "DesignerState.h"
#include "DynControlRecord.h"
#include "DynDropTarget.h"
#include "MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWindow>

namespace {

// Ties a command to the control type it inserts. The type must not be 0, which TypeOfCommand
// returns for an unknown command. The letter is UTF-8, the tip Latin-1.
struct PaletteButton
{
    int command;
    int type;
    const char* tip;
    const char* letter;
};

// The table's order is the order of the buttons on the palette.
constexpr PaletteButton kButtons[] = {
    {CDynToolBar::ID_INSERT_EDIT, DynControlRecord::kEdit, "Insert an edit control", "ab|"},
    {CDynToolBar::ID_INSERT_LABEL, DynControlRecord::kLabel, "Insert a label control", "Aa"},
    {CDynToolBar::ID_INSERT_COMBO, DynControlRecord::kCombo, "Insert a combo box control", "\u25be"},
    {CDynToolBar::ID_INSERT_GROUPBOX, DynControlRecord::kGroupBox, "Insert a group box", "[ ]"},
};

const PaletteButton* buttonOf(int command)
{
    for (const PaletteButton& b : kButtons)
        if (b.command == command)
            return &b;
    return nullptr;
}

// Draws a small framed field with the letter in it. It serves as the button's first icon and as
// the drag cursor, so SetCommandIcon changes the button but not the cursor.
QPixmap picture(const PaletteButton& button)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(1, 4, 21, 15);
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    painter.drawText(QRect(1, 4, 22, 16), Qt::AlignCenter, QString::fromUtf8(button.letter));
    return pixmap;
}

} // namespace

CDynToolBar::CDynToolBar(QWidget* mainWindow, QWidget* parent)
    : QToolBar(QStringLiteral("Tools"), parent), m_pMainWindow(mainWindow)
{
    setMovable(false);
    setFloatable(false);
    for (const PaletteButton& b : kButtons) {
        QAction* action = addAction(QIcon(picture(b)), QString::fromLatin1(b.tip));
        action->setToolTip(QString::fromLatin1(b.tip));
        // The command is stored twice: on the action, where SetCommandIcon looks for it, and on
        // the button, where the event filter reads it.
        action->setData(b.command);
        if (auto* button = qobject_cast<QToolButton*>(widgetForAction(action))) {
            button->setProperty("command", b.command);
            button->installEventFilter(this);
        }
    }
    // An explicit hide keeps the palette from appearing along with its parent, and makes the first
    // ToggleDesigner take the showing branch.
    hide();
}

void CDynToolBar::SetCommandIcon(int command, const QIcon& icon)
{
    for (QAction* action : actions())
        if (action->data().toInt() == command)
            action->setIcon(icon);
}

int CDynToolBar::TypeOfCommand(int command)
{
    const PaletteButton* b = buttonOf(command);
    return b ? b->type : 0;
}

QMimeData* CDynToolBar::DragData(int command)
{
    const int type = TypeOfCommand(command);
    return type ? CDynDropTarget::MakeData(type) : nullptr;
}

QPixmap CDynToolBar::DragCursor(int type)
{
    for (const PaletteButton& b : kButtons)
        if (b.type == type)
            return picture(b);
    return {};
}

void CDynToolBar::SetDesignMode(QWidget* mainWindow, bool on)
{
    // The state changes before the message goes out, so a window that asks DesignerState while
    // handling it gets the new value.
    DesignerState::SetDesignMode(on);
    SendUserMessageToDescendants(mainWindow, kDesignModeMessage, on ? 1 : 0);
}

void CDynToolBar::ToggleDesigner()
{
    m_bFrameToggling = true;
    // isHidden tells only of an explicit hide. A palette that is minimised but not hidden
    // therefore counts as shown, and the command closes it.
    if (isHidden()) {
        if (isMinimized()) // closed by minimising it
            setWindowState(windowState() & ~Qt::WindowMinimized);
        setVisible(true);
        SetDesignMode(m_pMainWindow, true);
    } else {
        setVisible(false);
        EndDesign();
    }
    m_bFrameToggling = false;
}

void CDynToolBar::EndDesignForExit()
{
    if (!DesignerState::DesignMode())
        return;
    // A visible palette is never hidden in the sense of isHidden, so ToggleDesigner is sure to
    // take its closing branch here.
    if (isVisible()) {
        ToggleDesigner();
        return;
    }
    EndDesign();
}

void CDynToolBar::EndDesign()
{
    // Without this check a palette hidden when design mode is already off would still bring up the
    // message.
    if (!DesignerState::DesignMode())
        return;
    AfxMessageBox(QStringLiteral(
        "The Screen Designer is now exiting. Any changes you have made to this and other screens will now "
        "be saved. In order for some of the changes to take effect, you must exit and restart Veltro "
        "Personnel."));
    SetDesignMode(m_pMainWindow, false);
}

bool CDynToolBar::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QToolButton*>(watched);
    if (!button)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        // The press is only noted and passed on, so the button still handles it as usual.
        m_pressAt = static_cast<QMouseEvent*>(event)->position().toPoint();
    } else if (event->type() == QEvent::MouseMove &&
               (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton)) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // The distance is the sum of both directions: with a drag distance of 10, a move of 6
        // across and 4 down starts the drag. Less than that stays a plain click.
        if ((at - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
            beginDrag(button, button->property("command").toInt());
            return true;
        }
    }
    return false;
}

void CDynToolBar::beginDrag(QToolButton* button, int command)
{
    QMimeData* data = DragData(command);
    if (!data)
        return;
    button->setDown(true);
    auto* drag = new QDrag(button);
    // The drag takes ownership of the data, which is why an unknown command returns before a drag
    // is made.
    drag->setMimeData(data);
    drag->setDragCursor(DragCursor(TypeOfCommand(command)), Qt::CopyAction);
    // This returns only once the drag has ended, so the button looks pressed until then and is
    // released by hand.
    drag->exec(Qt::CopyAction);
    button->setDown(false);
}

void CDynToolBar::hideEvent(QHideEvent* event)
{
    // The palette's own close box ends design mode; a main window that is going away takes
    // the palette with it, with nothing to tell anyone. A palette minimised on its own is
    // still shown and closes.
    if (!m_bFrameToggling && m_pMainWindow && m_pMainWindow->isVisible()) {
        // isHidden separates a real hide from a window that was merely minimised. If the main
        // window is minimised and takes the palette along, neither branch runs and design mode
        // goes on.
        if (isHidden())
            EndDesign();
        else if (!m_pMainWindow->isMinimized())
            CloseLater();
    }
    QToolBar::hideEvent(event);
}

void CDynToolBar::moveEvent(QMoveEvent* event)
{
    QToolBar::moveEvent(event);
    if (event->pos() != event->oldPos() && ShownOnItsOwn())
        CloseLater();
}

void CDynToolBar::resizeEvent(QResizeEvent* event)
{
    QToolBar::resizeEvent(event);
    if (event->size() != event->oldSize() && ShownOnItsOwn())
        CloseLater();
}

// isWindow leaves out a palette laid out inside another widget, whose moves and resizes come from
// the layout.
bool CDynToolBar::ShownOnItsOwn() const
{
    // Before its window is exposed the desktop may still be placing it.
    return !m_bFrameToggling && isWindow() && isVisible() && windowHandle() && windowHandle()->isExposed();
}

void CDynToolBar::CloseLater()
{
    // Queued, so the hide runs from the event loop and not inside the move, resize or hide event
    // that asked for it. The palette is the context object, so the call is dropped if it is
    // destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A move and a resize may each queue a call; the later one finds the palette hidden
            // and does nothing.
            if (!isHidden())
                hide(); // ends design mode as the close box does
        },
        Qt::QueuedConnection);
}
