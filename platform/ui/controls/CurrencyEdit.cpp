#include "CurrencyEdit.h"

#include <QKeyEvent>
#include <QLocale>
#include <cmath>

CCurrencyEdit::CCurrencyEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetValue(0);
}

QString CCurrencyEdit::FormatCurrency(double value, bool noSymbol)
{
    const QLocale locale;
    // A value that rounds to zero shows as zero, never as a negative zero.
    if (std::fabs(value) < 0.005)
        value = 0;
    if (!noSymbol)
        return locale.toCurrencyString(value, locale.currencySymbol(), 2);
    // The locale's own pattern with a stand-in for the symbol, which then goes with the
    // blank that parts it from the number: the sign or brackets stay where the locale has them.
    const QString mark(QChar(0xE000));
    QString text = locale.toCurrencyString(value, mark, 2);
    for (const QChar blank : {QChar(u' '), QChar(0x00A0), QChar(0x202F)})
        text.remove(mark + blank).remove(blank + mark);
    return text.remove(mark);
}

namespace {

// The text of an amount stripped of all but its digits, its decimal point and its sign:
// the symbol, the group separators and the blanks go; brackets or a minus make it negative.
QString plainNumber(const QString& text, bool& negative)
{
    const QLocale locale;
    QString plain = text;
    plain.remove(locale.currencySymbol());
    plain.remove(locale.groupSeparator());
    plain.remove(QLatin1Char(' '));
    plain.remove(QChar(0x00A0));
    plain.remove(QChar(0x202F));
    negative = false;
    if (plain.startsWith(QLatin1Char('(')) && plain.endsWith(QLatin1Char(')'))) {
        negative = true;
        plain = plain.mid(1, plain.size() - 2);
    }
    for (const QString& minus : {locale.negativeSign(), QStringLiteral("-")}) {
        if (plain.contains(minus)) {
            negative = !negative;
            plain.remove(minus);
        }
    }
    return plain;
}

} // namespace

double CCurrencyEdit::ParseCurrency(const QString& text, bool* ok)
{
    bool negative = false;
    const QString plain = plainNumber(text, negative);
    bool parsed = false;
    double value = QLocale().toDouble(plain, &parsed);
    if (!parsed)
        value = QLocale::c().toDouble(plain, &parsed);
    if (ok)
        *ok = parsed || plain.isEmpty();
    if (!parsed)
        return 0;
    return negative ? -value : value;
}

int CCurrencyEdit::DecimalPlaces(const QString& text)
{
    bool negative = false;
    const QString plain = plainNumber(text, negative);
    if (plain.isEmpty())
        return 0;
    // The point is the one of the reading that took the text, as ParseCurrency reads it.
    const QLocale locale;
    bool parsed = false;
    locale.toDouble(plain, &parsed);
    QString point = locale.decimalPoint();
    if (!parsed) {
        QLocale::c().toDouble(plain, &parsed);
        point = QStringLiteral(".");
    }
    if (!parsed)
        return -1;
    const qsizetype at = plain.indexOf(point);
    return at < 0 ? 0 : int(plain.size() - at - point.size());
}

double CCurrencyEdit::GetValue() const
{
    return ParseCurrency(text());
}

void CCurrencyEdit::SetValue(double value)
{
    setText(FormatCurrency(value));
}

bool CCurrencyEdit::IsFormatChar(QChar c)
{
    const QLocale locale;
    return c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F) ||
           locale.groupSeparator().contains(c) || locale.decimalPoint().contains(c) ||
           locale.currencySymbol().contains(c);
}

bool CCurrencyEdit::accepts(QChar c) const
{
    const QLocale locale;
    return c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.') ||
           locale.negativeSign().contains(c) || IsFormatChar(c) || c == QLatin1Char('(') ||
           c == QLatin1Char(')');
}

void CCurrencyEdit::reformat()
{
    // Text that is not an amount stays as typed for the user to correct; shown as 0 it
    // would be saved as 0 without a word.
    bool ok = false;
    const double value = ParseCurrency(text(), &ok);
    if (!isReadOnly() && ok)
        SetValue(value);
}

void CCurrencyEdit::focusOutEvent(QFocusEvent* event)
{
    reformat();
    QLineEdit::focusOutEvent(event);
}

void CCurrencyEdit::OnBackspace(QKeyEvent* event)
{
    QLineEdit::keyPressEvent(event);
}

void CCurrencyEdit::OnDelete(QKeyEvent* event)
{
    QLineEdit::keyPressEvent(event);
}

void CCurrencyEdit::OnInsertChar(QKeyEvent* event)
{
    QLineEdit::keyPressEvent(event);
}

void CCurrencyEdit::keyPressEvent(QKeyEvent* event)
{
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
        OnBackspace(event);
        return;
    case Qt::Key_Delete:
        OnDelete(event);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        reformat();
        QLineEdit::keyPressEvent(event);
        return;
    default:
        break;
    }
    const QString typed = event->text();
    if (typed.isEmpty() || !typed.at(0).isPrint() || (event->modifiers() & Qt::ControlModifier)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (accepts(typed.at(0)))
        OnInsertChar(event);
}
