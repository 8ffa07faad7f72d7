/*
 * Judges a key press by its text's first character and the Ctrl modifier.
 */
#include "TypedChar.h"

#include <QKeyEvent>

QChar TypedChar(const QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint() || (event->modifiers() & Qt::ControlModifier))
        return {};
    return text.at(0);
}
