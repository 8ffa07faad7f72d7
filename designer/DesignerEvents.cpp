#include "DesignerEvents.h"

#include <QPointer>
#include <QWidget>

void SendUserMessageToDescendants(QWidget* root, int wmUserOffset)
{
    if (!root)
        return;
    // A window may close others while it handles the message.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : root->findChildren<QWidget*>())
        windows << w;
    for (const QPointer<QWidget>& w : windows)
        if (w)
            SendUserMessage(w, wmUserOffset);
}
