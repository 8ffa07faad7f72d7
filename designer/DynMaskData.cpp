/*
 * Keeps typed characters aligned with a mask of input and literal positions. SetMask splits the
 * mask into two parallel lists, and ResetBuffer must follow it so that the buffer has one entry
 * per position. NextInputPos and PrevInputPos step over literals, and the inserting, deleting and
 * caret methods use them to shift characters without touching the literals.
 */
#include "DynMaskData.h"

void CDynMaskData::SetMask(const QString& mask)
{
    m_mask.clear();
    m_literal.clear();
    if (mask.isEmpty()) {
        m_maxLength = INT_MAX;
        return;
    }
    for (qsizetype i = 0; i < mask.size(); ++i) {
        QChar c = mask.at(i);
        // The backslash itself is not stored. One at the very end has nothing to take and stays as
        // a literal.
        if (c == QLatin1Char('\\') && i + 1 < mask.size())
            c = mask.at(++i);
        m_mask.push_back(c);
        m_literal.push_back(!IsMaskChar(c));
    }
}

bool CDynMaskData::IsMaskChar(QChar c)
{
    switch (c.unicode()) {
    case '#':
    case '&':
    case '?':
    case 'A':
    case 'L':
    case 'U':
        return true;
    default:
        return false;
    }
}

bool CDynMaskData::IsLiteral(int pos) const
{
    return pos >= 0 && pos < MaskLength() && m_literal[size_t(pos)];
}

void CDynMaskData::ResetBuffer()
{
    m_buffer.clear();
    for (size_t i = 0; i < m_mask.size(); ++i)
        m_buffer.push_back(m_literal[i] ? m_mask[i] : kPrompt);
}

bool CDynMaskData::IsValidMaskChar(int pos, QChar& c) const
{
    if (!HasMask())
        return true;
    if (pos < 0 || pos >= MaskLength() || m_literal[size_t(pos)])
        return false;
    // A blank fits every input position, so positions not yet filled pass IsTextValid as well.
    if (c == kPrompt)
        return true;
    switch (m_mask[size_t(pos)].unicode()) {
    case '#':
        return c.isDigit();
    case '&':
        return true;
    case '?':
        return c.isLetter();
    case 'A':
        return c.isLetterOrNumber();
    case 'L':
        // The case is changed through the reference before the test, so the caller stores the
        // converted letter.
        c = c.toLower();
        return c.isLetter();
    case 'U':
        c = c.toUpper();
        return c.isLetter();
    default:
        return false;
    }
}

QString CDynMaskData::GetText(int first, int last) const
{
    QString text;
    // An empty buffer makes end -1, so the loop does not run and the text is empty.
    const int end = (last < 0 || last >= BufferLength()) ? BufferLength() - 1 : last;
    for (int i = qMax(first, 0); i <= end; ++i)
        text += m_buffer[size_t(i)];
    return text;
}

// Looks strictly after pos. For "##-##", 1 gives 3 and 4 gives -1, while 5, the end of the mask,
// is returned unchanged.
int CDynMaskData::NextInputPos(int pos) const
{
    if (!HasMask())
        return pos + 1;
    if (pos >= MaskLength())
        return pos;
    for (int i = pos + 1; i < MaskLength(); ++i)
        if (!m_literal[size_t(i)])
            return i;
    return -1;
}

// Looks strictly before pos. For "##-##", 3 gives 1 and 0 gives -1.
int CDynMaskData::PrevInputPos(int pos) const
{
    if (!HasMask())
        return pos - 1;
    if (pos == -1)
        return -2;
    for (int i = qMin(pos, MaskLength()) - 1; i >= 0; --i)
        if (!m_literal[size_t(i)])
            return i;
    return -1;
}

int CDynMaskData::EndOfInput(int pos) const
{
    if (!HasMask())
        return qMin(pos, BufferLength());
    if (pos <= 0)
        return 1;
    const int n = MaskLength();
    if (pos >= n) {
        pos = n;
        if (!IsLiteral(pos - 1) && !isEmpty(pos - 1))
            return pos;
        --pos;
    }
    const int c = IsLiteral(pos) ? NextInputPos(pos) : pos;
    if (c >= 0 && c < n && !isEmpty(c))
        return pos;
    if (IsLiteral(pos))
        pos = PrevInputPos(pos);
    // Walks back over blanks to the last typed character. For "12-  " and pos 5 it tries 4, 3 and
    // then 1, and returns 2.
    while (pos > 0) {
        if (!isEmpty(pos))
            return pos + 1;
        pos = PrevInputPos(pos);
    }
    if (pos == 0 && !isEmpty(0))
        return 1;
    return firstInputPos();
}

bool CDynMaskData::InsertChar(int pos, QChar c, int* newCaret)
{
    if (!HasMask()) {
        if (BufferLength() >= m_maxLength)
            return false;
        pos = qBound(0, pos, BufferLength());
        m_buffer.insert(m_buffer.begin() + pos, c);
        *newCaret = pos + 1;
        return true;
    }
    // Only an input position inside the mask can take a character.
    if (pos < 0 || pos >= MaskLength() || IsLiteral(pos))
        return false;
    const int last = PrevInputPos(MaskLength());
    if (last < 0)
        return false;
    // Finds the last typed character; if it sits on the last input position, shifting would push
    // it out, so the insertion is refused.
    int j = last;
    while (j >= 0 && isEmpty(j))
        j = PrevInputPos(j);
    if (j == last)
        return false;
    // Moves from right to left so that no character is overwritten before it is copied. Putting
    // '9' at 0 in "12-  " moves '2' to 3 and '1' to 1, giving "91-2 " and the caret 1.
    while (j >= pos) {
        m_buffer[size_t(NextInputPos(j))] = m_buffer[size_t(j)];
        j = PrevInputPos(j);
    }
    m_buffer[size_t(pos)] = c;
    const int next = NextInputPos(pos);
    *newCaret = next < 0 ? pos + 1 : next;
    return true;
}

void CDynMaskData::DeleteRange(int end, int start)
{
    if (!HasMask()) {
        start = qBound(0, start, BufferLength());
        end = qBound(start, end, BufferLength());
        m_buffer.erase(m_buffer.begin() + start, m_buffer.begin() + end);
        return;
    }
    const int n = MaskLength();
    if (end < 0 || end > n || start < 0)
        return;
    if (IsLiteral(start)) {
        start = NextInputPos(start);
        if (start < 0 || start > end)
            return;
    }
    // A source of -1 means nothing follows the range, so the positions from start on are just
    // blanked.
    int source = end == n ? -1 : (IsLiteral(end) ? NextInputPos(end) : end);
    // For "12-34" with start 0 and end 2, the source begins at 3; '3' and '4' move to 0 and 1, and
    // the blanks below complete "34-  ".
    while (source >= 0 && source < n && start >= 0) {
        m_buffer[size_t(start)] = m_buffer[size_t(source)];
        start = NextInputPos(start);
        source = NextInputPos(source);
    }
    for (int i = start; i >= 0 && i < n; ++i)
        if (!m_literal[size_t(i)])
            m_buffer[size_t(i)] = kPrompt;
}

bool CDynMaskData::IsTextValid() const
{
    if (!HasMask())
        return BufferLength() <= m_maxLength;
    if (BufferLength() != MaskLength())
        return false;
    for (int i = 0; i < MaskLength(); ++i) {
        // Tested on a copy, because the check may change the case of its argument.
        QChar c = m_buffer[size_t(i)];
        if (m_literal[size_t(i)] ? c != m_mask[size_t(i)] : !IsValidMaskChar(i, c))
            return false;
    }
    return true;
}
