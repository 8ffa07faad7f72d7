/*
 * Edits a text that holds one character for each mask position, so an index into the text is also
 * an index into m_positions. SetMask builds those positions and empties the field. SetData then
 * lays out a whole new text, while clearRange and typeText overwrite characters in a copy of the
 * shown one, so its length does not change; setBuffer shows the result and places the caret. With
 * a mask set, editing keys are turned into typeText or clearRange calls, and navigation is left to
 * QLineEdit. m_passedLiteral carries over to the next key press that the caret has just skipped a
 * separator.
 */
#include "MaskedEdit.h"

#include "Beep.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace {

bool isMaskChar(QChar c)
{
    return c == QLatin1Char('#') || c == QLatin1Char('&') || c == QLatin1Char('?') || c == QLatin1Char('A') ||
           c == QLatin1Char('L') || c == QLatin1Char('U');
}

} // namespace

CMaskedEdit::CMaskedEdit(QWidget* parent) : QLineEdit(parent) {}

void CMaskedEdit::SetMask(const QString& mask)
{
    m_mask = mask;
    m_positions.clear();
    for (qsizetype i = 0; i < mask.size(); ++i) {
        QChar c = mask[i];
        bool escaped = false;
        // An escaped character is a literal even if it is a mask character: "\A#" gives two
        // positions, a literal A and a digit. A "\" at the very end has nothing to escape and
        // stands for itself.
        if (c == QLatin1Char('\\') && i + 1 < mask.size()) {
            c = mask[++i];
            escaped = true;
        }
        m_positions.push_back({c, escaped || !isMaskChar(c)});
    }
    // 32767 is QLineEdit's default limit, restored for an empty mask. The positions must be
    // complete by now, since HasMask and ClearData both read them.
    setMaxLength(HasMask() ? static_cast<int>(m_positions.size()) : 32767);
    ClearData();
}

QChar CMaskedEdit::accept(int pos, QChar c) const
{
    if (pos < 0 || pos >= static_cast<int>(m_positions.size()) || m_positions[pos].literal)
        return {};
    // A blank fits an input position whatever its mask character, so typing one empties the
    // position and moves on.
    if (c == kPrompt)
        return c;
    switch (m_positions[pos].mask.toLatin1()) {
    case '#':
        return c.isDigit() ? c : QChar();
    case '&':
        return c.isPrint() ? c : QChar();
    case '?':
        return c.isLetter() ? c : QChar();
    case 'A':
        return c.isLetterOrNumber() ? c : QChar();
    case 'L':
        return c.isLetter() ? c.toLower() : QChar();
    case 'U':
        return c.isLetter() ? c.toUpper() : QChar();
    default:
        return {};
    }
}

int CMaskedEdit::nextInput(int pos) const
{
    for (int i = std::max(pos, 0); i < static_cast<int>(m_positions.size()); ++i)
        if (!m_positions[i].literal)
            return i;
    return -1;
}

int CMaskedEdit::prevInput(int pos) const
{
    for (int i = std::min(pos, static_cast<int>(m_positions.size())) - 1; i >= 0; --i)
        if (!m_positions[i].literal)
            return i;
    return -1;
}

void CMaskedEdit::setBuffer(const QString& buffer, int caret)
{
    // setText leaves the caret at the end, so the caret can only be placed after it.
    setText(buffer);
    setCursorPosition(caret);
}

void CMaskedEdit::SetData(const QString& data)
{
    m_passedLiteral = -1;
    if (!HasMask()) {
        setText(data);
        return;
    }
    QString buffer;
    qsizetype d = 0;
    for (int pos = 0; pos < static_cast<int>(m_positions.size()); ++pos) {
        const Position& p = m_positions[pos];
        if (p.literal) {
            if (d < data.size() && data[d] == p.mask)
                ++d;
            buffer += p.mask;
            continue;
        }
        // A refused character is used up all the same, and short sections are not aligned as in
        // typeText: under ##/##/#### "1/2/1988" gives "1 /2 /1988", while "01021988" and
        // "01/02/1988" both give "01/02/1988".
        const QChar c = d < data.size() ? accept(pos, data[d++]) : QChar();
        buffer += c.isNull() ? kPrompt : c;
    }
    setBuffer(buffer, 0);
}

QString CMaskedEdit::GetInputChars() const
{
    if (!HasMask())
        return text();
    const QString shown = text();
    QString result;
    for (int pos = 0; pos < static_cast<int>(m_positions.size()); ++pos)
        if (!m_positions[pos].literal)
            result += pos < shown.size() ? shown[pos] : kPrompt;
    return result;
}

// Blanks the input positions from "from" up to but not including "to". Literals in the range stay,
// and what follows it does not move left.
void CMaskedEdit::clearRange(int from, int to)
{
    m_passedLiteral = -1;
    QString buffer = text();
    for (int pos = from; pos < to && pos < buffer.size(); ++pos)
        if (!m_positions[pos].literal)
            buffer[pos] = kPrompt;
    setBuffer(buffer, from);
}

// Each character overwrites the next input position from the caret on, so a date can be
// typed as digits only or in full with its separators. A separator typed ends the section
// being typed: a short section is right-aligned ("1/2/1988" fills "##/##/####" as
// 01/02/1988) and the caret moves past the separator; one typed just after the caret has
// passed that separator by itself ("14/02/1988") is taken as that separator.
void CMaskedEdit::typeText(const QString& typed)
{
    QString buffer = text();
    int caret = cursorPosition();
    if (hasSelectedText()) {
        const int start = selectionStart();
        for (int pos = start; pos < start + selectedText().size(); ++pos)
            if (!m_positions[pos].literal)
                buffer[pos] = kPrompt;
        caret = start;
        m_passedLiteral = -1;
    }
    // An empty field fills from its first position, wherever the click put the caret.
    if (GetInputChars().trimmed().isEmpty()) {
        caret = nextInput(0);
        m_passedLiteral = -1;
    }
    const int size = static_cast<int>(m_positions.size());
    bool refused = false;
    for (const QChar c : typed) {
        const int pos = nextInput(caret);
        const QChar stored = accept(pos, c);
        if (!stored.isNull()) {
            buffer[pos] = stored;
            caret = pos + 1;
            m_passedLiteral = -1;
            // The caret never rests before a literal it cannot type into.
            while (caret < size && m_positions[caret].literal) {
                ++caret;
                // After "14" in a date the caret has moved from 2 to 3 and 3 is remembered here.
                m_passedLiteral = caret;
            }
            continue;
        }
        if (caret == m_passedLiteral && caret > 0 && m_positions[caret - 1].mask == c) {
            // Forgotten once used: after "14/" a second "/" is no longer swallowed but skips the
            // month, taking the caret from 3 to 6.
            m_passedLiteral = -1;
            continue;
        }
        int literal = caret;
        while (literal < size && !(m_positions[literal].literal && m_positions[literal].mask == c))
            ++literal;
        if (literal >= size) {
            // A full field, or a character no position takes: the rest of a paste is
            // refused with it.
            refused = pos < 0;
            break;
        }
        int sectionStart = literal;
        while (sectionStart > 0 && !m_positions[sectionStart - 1].literal)
            --sectionStart;
        // Nothing is aligned when the caret is at the section's start, where nothing was typed
        // before it, or already at the literal. Otherwise only the part before the caret is kept:
        // for "1/" the caret is 1 and the literal 2, so "1" gets one 0 in front and the caret goes
        // on to 3.
        if (caret > sectionStart && caret < literal) {
            const QString part = buffer.mid(sectionStart, caret - sectionStart);
            bool digits = true;
            for (int p = sectionStart; p < literal; ++p)
                digits = digits && m_positions[p].mask == QLatin1Char('#');
            const int pad = literal - caret;
            // Padding and part together are as long as the section, so the positions behind it
            // stay in step with the mask.
            buffer.replace(sectionStart, literal - sectionStart,
                           QString(pad, digits ? QLatin1Char('0') : kPrompt) + part);
        }
        caret = literal + 1;
        m_passedLiteral = -1;
    }
    if (refused)
        PlatformBeep();
    setBuffer(buffer, caret);
}

void CMaskedEdit::keyPressEvent(QKeyEvent* event)
{
    if (!HasMask() || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event == QKeySequence::Paste) {
        typeText(QGuiApplication::clipboard()->text());
        return;
    }
    if (event == QKeySequence::Cut) {
        // The clipboard gets the selection with its literals, though clearRange leaves those in
        // the field.
        copy();
        clearRange(selectionStart(), selectionStart() + static_cast<int>(selectedText().size()));
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
        if (hasSelectedText()) {
            clearRange(selectionStart(), selectionStart() + static_cast<int>(selectedText().size()));
        } else if (const int pos = prevInput(cursorPosition()); pos >= 0) {
            // Literals are stepped over: with the caret at 3 in a date, just after the first "/",
            // this blanks position 1 and leaves the caret there.
            clearRange(pos, pos + 1);
        }
        return;
    case Qt::Key_Delete:
        if (hasSelectedText())
            clearRange(selectionStart(), selectionStart() + static_cast<int>(selectedText().size()));
        else if (const int pos = nextInput(cursorPosition()); pos >= 0) {
            clearRange(pos, pos + 1);
            setCursorPosition(pos);
        }
        return;
    default:
        break;
    }
    const QString typed = event->text();
    // Return, Tab and the like carry text that is not printable, and Ctrl marks a shortcut, so
    // both fall through to the line edit.
    if (!typed.isEmpty() && typed.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
        typeText(typed);
        return;
    }
    // Navigation, copy, select-all and the like keep the line edit's handling.
    QLineEdit::keyPressEvent(event);
}
