/*
 * Turns mouse drags from the control palette into requests to add a control to the watched window.
 * The palette packs a control type with MakeData, and the event filter reads it back with TypeOf
 * while the drag moves and again when it is dropped. Register must have named the window first,
 * because events of other objects pass through untouched.
 */
#include "DynDropTarget.h"

#include "DesignerEvents.h"
#include "DesignerState.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

void CDynDropTarget::Register(QWidget* window)
{
    m_pWindow = window;
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

QMimeData* CDynDropTarget::MakeData(int type)
{
    auto* data = new QMimeData;
    // The digit, then zero bytes, as the palette has always written it.
    QByteArray bytes(16, '\0');
    // One character holds the type, so it must be a single digit: type 3 gives '3' followed by 15
    // zero bytes.
    bytes[0] = char('0' + type);
    data->setData(kFormat, bytes);
    return data;
}

int CDynDropTarget::TypeOf(const QMimeData* data)
{
    if (!data || !data->hasFormat(kFormat))
        return 0;
    const QByteArray bytes = data->data(kFormat);
    const qsizetype end = bytes.indexOf('\0');
    // Text that is not a number converts to 0, which callers treat as a refusal.
    return (end < 0 ? bytes : bytes.left(end)).toInt();
}

bool CDynDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_pWindow)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (event->type() == QEvent::DragMove)
            DesignerState::ShowPlace(drag->position().toPoint());
        if (TypeOf(drag->mimeData()) != 0) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const int type = TypeOf(drop->mimeData());
        if (type == 0) {
            drop->ignore();
            return true;
        }
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        const QPoint at = drop->position().toPoint();
        // The address of a local point is passed, so the receiver must use it before this call
        // returns.
        SendUserMessage(m_pWindow, kAddDesignedControlMessage, quintptr(type),
                        reinterpret_cast<qintptr>(&at));
        return true;
    }
    default:
        return false;
    }
}
