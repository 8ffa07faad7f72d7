#pragma once

#include <QChar>
#include <QString>
#include <climits>
#include <vector>

// The edit mask of a designed edit and what has been typed through it. The mask fixes,
// position by position, what may be typed:
//   #  a digit   &  any character   ?  a letter   A  a letter or digit
//   L  a letter, stored lower case  U  a letter, stored upper case
// Every other character is a literal position holding itself; "\" takes the next character
// as an ordinary member of the mask. The buffer holds one character per position: the
// literal, a typed character or the prompt (a blank). Without a mask input is free.
//
// The buffer changes only through typing (InsertChar, DeleteRange); text put into the edit
// by the data exchange leaves it alone, so the save test judges what was typed.
class CDynMaskData
{
public:
    static constexpr QChar kPrompt = QLatin1Char(' ');

    void SetMask(const QString& mask);
    bool HasMask() const { return !m_mask.empty(); }
    int MaskLength() const { return int(m_mask.size()); }
    static bool IsMaskChar(QChar c);
    bool IsLiteral(int pos) const;
    void ResetBuffer();

    // Whether c may stand at pos; L and U positions change c to its case, a blank becomes
    // the prompt.
    bool IsValidMaskChar(int pos, QChar& c) const;

    // The buffer from first to last (-1: to the end).
    QString GetText(int first = 0, int last = -1) const;
    // Without a mask the positions are those of the free buffer.
    int NextInputPos(int pos) const;
    int PrevInputPos(int pos) const;
    // The caret just after the last character typed at or before pos.
    int EndOfInput(int pos) const;
    // Puts c in at the input position pos, moving the typed characters after it on by one
    // input position. False when pos is outside the mask or the last input position is taken.
    bool InsertChar(int pos, QChar c, int* newCaret);
    // Takes out the characters from start up to end, moving the following input characters
    // back; the input positions left over at the end get the prompt.
    void DeleteRange(int end, int start);
    bool IsTextValid() const;

    int BufferLength() const { return int(m_buffer.size()); }

private:
    bool isEmpty(int pos) const { return m_buffer[size_t(pos)] == kPrompt; }
    int firstInputPos() const { return NextInputPos(-1); }

    std::vector<QChar> m_mask;
    std::vector<bool> m_literal;
    std::vector<QChar> m_buffer;
    int m_maxLength = INT_MAX;
};
