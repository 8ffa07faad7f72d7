#include "EmpCurrencyEdit.h"

#include "ActiveEmpDoc.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

CEmpCurrencyEdit::CEmpCurrencyEdit(QWidget* parent) : CCurrencyEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, &CEmpCurrencyEdit::onTextEdited);
}

// Edits that bypass the key handlers below (paste, cut, undo, a drop) always change the text
// the user sees, so they count as a change.
void CEmpCurrencyEdit::onTextEdited()
{
    if (m_inKeyHandler || isReadOnly())
        return;
    m_bChanged = true;
    markIfChanged();
}

void CEmpCurrencyEdit::markIfChanged()
{
    if (m_bChanged)
        MarkActiveEmpDocChanged();
}

void CEmpCurrencyEdit::OnDelete(QKeyEvent* event)
{
    if (isReadOnly())
        return;
    const QScopedValueRollback inKey(m_inKeyHandler, true);
    const int caret = cursorPosition();
    if (!hasSelectedText() && caret >= text().size())
        return;
    if (!m_bChanged && (hasSelectedText() || !IsFormatChar(text().at(caret))))
        m_bChanged = true;
    CCurrencyEdit::OnDelete(event);
    markIfChanged();
}

void CEmpCurrencyEdit::OnBackspace(QKeyEvent* event)
{
    if (isReadOnly())
        return;
    const QScopedValueRollback inKey(m_inKeyHandler, true);
    const int caret = cursorPosition();
    if (!m_bChanged && (hasSelectedText() || (caret > 0 && !IsFormatChar(text().at(caret - 1)))))
        m_bChanged = true;
    CCurrencyEdit::OnBackspace(event);
    markIfChanged();
}

void CEmpCurrencyEdit::OnInsertChar(QKeyEvent* event)
{
    if (isReadOnly())
        return;
    const QScopedValueRollback inKey(m_inKeyHandler, true);
    const QString before = text();
    CCurrencyEdit::OnInsertChar(event);
    // A typed blank only moves the format about; any other character that went in changes
    // the amount.
    const int caret = cursorPosition();
    if (!m_bChanged && caret > 0 && text() != before && text().at(caret - 1) != QLatin1Char(' '))
        m_bChanged = true;
    markIfChanged();
}
