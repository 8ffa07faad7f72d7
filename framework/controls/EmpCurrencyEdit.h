#pragma once

#include "CurrencyEdit.h"

// An amount on the employee record. From the first keystroke that changes the amount on,
// every changing keystroke marks the active employee document changed, so that closing the
// record asks whether to save. Keys that only touch the format (the currency symbol, the
// separators, blanks) do not count as a change; nothing counts while the edit is read-only.
// A paste, a cut or an undo, by key or by the context menu, changes the amount as well.
class CEmpCurrencyEdit : public CCurrencyEdit
{
    Q_OBJECT

public:
    explicit CEmpCurrencyEdit(QWidget* parent = nullptr);

    bool IsChanged() const { return m_bChanged; }

protected:
    void OnBackspace(QKeyEvent* event) override;
    void OnDelete(QKeyEvent* event) override;
    void OnInsertChar(QKeyEvent* event) override;

private:
    void markIfChanged();
    void onTextEdited();

    bool m_bChanged = false;
    bool m_inKeyHandler = false;
};
