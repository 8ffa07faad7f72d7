#pragma once

#include <QLineEdit>

// An amount of money, edited as text and shown in the currency format of the user's locale
// (symbol, group and decimal separators, two decimals, the locale's negative form). Keys
// that cannot belong to an amount are swallowed; the text is shown formatted again when
// the edit loses the focus or Return is pressed. The value is read from the text as it
// stands, so an amount typed without a symbol or separators reads the same.
//
// Editing goes through three virtual operations (Backspace, Delete, a typed character) so
// that a derived edit can watch changes made by the user as opposed to by SetValue.
class CCurrencyEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CCurrencyEdit(QWidget* parent = nullptr);

    double GetValue() const;
    void SetValue(double value);

    // The currency text of an amount in the user's locale, negative below 0 in the locale's
    // negative form; an amount that rounds to zero is zero. With noSymbol the currency
    // symbol is left out.
    static QString FormatCurrency(double value, bool noSymbol = false);
    // An amount in currency text (or plain number text) of the user's locale; 0 when the
    // text holds no number.
    static double ParseCurrency(const QString& text, bool* ok = nullptr);
    // The digits after the decimal point of an amount as ParseCurrency reads it (the user's
    // decimal point, or "." where only the plain reading takes the text); -1 when the text
    // holds no number.
    static int DecimalPlaces(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    virtual void OnBackspace(QKeyEvent* event);
    virtual void OnDelete(QKeyEvent* event);
    virtual void OnInsertChar(QKeyEvent* event);

    // Characters of the format that carry no digit: the currency symbol, the separators,
    // the blank. Deleting one of them does not change the amount.
    static bool IsFormatChar(QChar c);

private:
    bool accepts(QChar c) const;
    void reformat();
};
