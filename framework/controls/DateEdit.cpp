/*
 * Passes on digits, slashes and keys for which TypedChar gives a null character, dropping others.
 */
#include "DateEdit.h"

#include "TypedChar.h"

#include <QKeyEvent>

CDateEdit::CDateEdit(QWidget* parent) : QLineEdit(parent) {}

void CDateEdit::keyPressEvent(QKeyEvent* event)
{
    const QChar c = TypedChar(event);
    if (c.isNull() || c.isDigit() || c == QLatin1Char('/'))
        QLineEdit::keyPressEvent(event);
}
