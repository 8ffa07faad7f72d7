/*
 * Passes digits and keys that type no character to QLineEdit and drops the rest.
 */
#include "NumberEdit.h"

#include "TypedChar.h"

#include <QKeyEvent>

CNumberEdit::CNumberEdit(QWidget* parent) : QLineEdit(parent) {}

void CNumberEdit::keyPressEvent(QKeyEvent* event)
{
    const QChar c = TypedChar(event);
    if (c.isNull() || c.isDigit())
        QLineEdit::keyPressEvent(event);
}
