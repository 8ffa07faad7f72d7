/*
 * Extends the currency field so that a key that alters the amount also marks the employee record
 * as changed. Each key handler works out whether the amount changes, lets the base do the edit,
 * then reports; characters that only format the amount do not count.
 */
#include "EmpCurrencyEdit.h"

#include "ActiveEmpDoc.h"

#include <QKeyEvent>

CEmpCurrencyEdit::CEmpCurrencyEdit(QWidget* parent) : CCurrencyEdit(parent) {}

void CEmpCurrencyEdit::markIfChanged()
{
    // m_bChanged is not cleared here, so later keys mark the document again.
    if (m_bChanged)
        MarkActiveEmpDocChanged();
}

void CEmpCurrencyEdit::OnDelete(QKeyEvent* event)
{
    if (isReadOnly())
        return;
    const int caret = cursorPosition();
    if (!hasSelectedText() && caret >= text().size())
        return;
    // Decided before the base call, since the character at the caret is gone afterwards. The
    // return above guarantees that there is one when nothing is selected.
    if (!m_bChanged && (hasSelectedText() || !IsFormatChar(text().at(caret))))
        m_bChanged = true;
    CCurrencyEdit::OnDelete(event);
    markIfChanged();
}

void CEmpCurrencyEdit::OnBackspace(QKeyEvent* event)
{
    if (isReadOnly())
        return;
    const int caret = cursorPosition();
    // Looks at the character left of the caret; the caret > 0 test keeps the index from reaching
    // -1.
    if (!m_bChanged && (hasSelectedText() || (caret > 0 && !IsFormatChar(text().at(caret - 1)))))
        m_bChanged = true;
    CCurrencyEdit::OnBackspace(event);
    markIfChanged();
}

void CEmpCurrencyEdit::OnInsertChar(QKeyEvent* event)
{
    if (isReadOnly())
        return;
    const QString before = text();
    CCurrencyEdit::OnInsertChar(event);
    // A typed blank only moves the format about; any other character that went in changes
    // the amount.
    const int caret = cursorPosition();
    if (!m_bChanged && caret > 0 && text() != before && text().at(caret - 1) != QLatin1Char(' '))
        m_bChanged = true;
    markIfChanged();
}
