/*
 * Drops characters of other kinds and puts in a capital where a lower case letter starts a word at
 * the end. Key presses read m_lastKeyDeleted, which key releases set.
 */
#include "NameEdit.h"

#include "TypedChar.h"

#include <QKeyEvent>

CNameEdit::CNameEdit(QWidget* parent) : QLineEdit(parent) {}

void CNameEdit::keyPressEvent(QKeyEvent* event)
{
    const QChar c = TypedChar(event);
    if (c.isNull()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (isReadOnly() || !(c.isLetterOrNumber() || c.isPunct() || c.isSymbol() || c.isSpace()))
        return;
    const QString current = text();
    const int caret = cursorPosition();
    if (c.isLower() && !m_lastKeyDeleted && !hasSelectedText() && caret == current.size()) {
        const bool startsWord =
            current.isEmpty() || current.back() == QLatin1Char(' ') || current.back() == QLatin1Char('-');
        if (startsWord) {
            // The capital goes in through insert(), so the base class never handles this press.
            insert(QString(c.toUpper()));
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void CNameEdit::keyReleaseEvent(QKeyEvent* event)
{
    // The release of any other key clears the flag again.
    m_lastKeyDeleted = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    QLineEdit::keyReleaseEvent(event);
}
