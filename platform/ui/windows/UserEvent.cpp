/*
 * Carries a numbered message to an object, either through Qt's event queue or at once with an
 * answer. Sending to a tree of windows takes the direct way, one window after another.
 */
#include "UserEvent.h"

#include <QPointer>
#include <QWidget>

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

CUserEvent::CUserEvent(int wmUserOffset, quintptr wParam, qintptr lParam)
    : QEvent(TypeOf(wmUserOffset)), m_wParam(wParam), m_lParam(lParam)
{
}

void PostUserMessage(QObject* target, int wmUserOffset, quintptr wParam, qintptr lParam)
{
    // The event queue takes ownership and deletes the event after delivery, so it must come from
    // the heap.
    QCoreApplication::postEvent(target, new CUserEvent(wmUserOffset, wParam, lParam));
}

qintptr SendUserMessage(QObject* target, int wmUserOffset, quintptr wParam, qintptr lParam)
{
    qintptr result = 0;
    const auto deliver = [&] {
        CUserEvent event(wmUserOffset, wParam, lParam);
        QCoreApplication::sendEvent(target, &event);
        result = event.m_lResult;
    };
    // A blocking queued call to the thread's own object would deadlock, so that case is a plain
    // call.
    if (target->thread() == QThread::currentThread())
        deliver();
    else
        QMetaObject::invokeMethod(target, deliver, Qt::BlockingQueuedConnection);
    return result;
}

void SendUserMessageToDescendants(QWidget* root, int wmUserOffset, quintptr wParam, qintptr lParam)
{
    if (!root)
        return;
    // A window may close others while it handles the message.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : root->findChildren<QWidget*>())
        windows << w;
    for (const QPointer<QWidget>& w : windows)
        if (w)
            SendUserMessage(w, wmUserOffset, wParam, lParam);
}
