#include "DesignerEvents.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

bool SendUserMessage(QWidget* window, int message, int wParam, QPoint point)
{
    CUserMessageEvent event(message, wParam, point);
    return window && QCoreApplication::sendEvent(window, &event);
}

void SendUserMessageToDescendants(QWidget* root, int message)
{
    if (!root)
        return;
    // A window may close others while it handles the message.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : root->findChildren<QWidget*>())
        windows << w;
    for (const QPointer<QWidget>& w : windows)
        if (w)
            SendUserMessage(w, message);
}
