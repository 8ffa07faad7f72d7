#pragma once

#include <QLineEdit>
#include <QString>
#include <vector>

// An edit whose text follows a mask, position by position: input positions take typed
// characters, literal positions show themselves and the caret skips them. Mask characters:
//   #  a digit          &  any character     ?  a letter
//   A  a letter or digit L  a letter, stored lower case  U  a letter, stored upper case
// Any other character is a literal; "\" makes the next character a literal. An empty input
// position shows the prompt, a blank. Typing overwrites the input position at the caret; a
// separator typed ends the section (a short one right-aligned, digits padded with 0s) and
// moves past that separator. Typing into a full field beeps (PlatformBeep).
// Without a mask the edit is a plain line edit.
//
// Date fields use kDateMask; the date exchange reads the displayed text and writes dates
// into the input positions with SetData.
class CMaskedEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CMaskedEdit(QWidget* parent = nullptr);

    static inline const QString kDateMask = QStringLiteral("##/##/####");
    static constexpr QChar kPrompt = QLatin1Char(' ');

    // Sets the mask and empties every input position.
    void SetMask(const QString& mask);
    QString GetMask() const { return m_mask; }
    bool HasMask() const { return !m_positions.empty(); }

    // The displayed text: literals and input characters, prompts as blanks.
    QString GetDisplayText() const { return text(); }
    // Fills the input positions from position 0 with the characters of data. A character
    // of data equal to the literal at a literal position is taken as that literal; one
    // that an input position refuses leaves the position empty. Positions past the end of
    // data are emptied.
    void SetData(const QString& data);
    // The characters of the input positions only, prompts read as blanks.
    QString GetInputChars() const;
    // Empties every input position.
    void ClearData() { SetData(QString()); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Position
    {
        QChar mask;
        bool literal;
    };

    // The character as stored at an input position, or a null QChar when refused.
    QChar accept(int pos, QChar c) const;
    int nextInput(int pos) const; // first input position at or after pos, -1 when none
    int prevInput(int pos) const; // last input position before pos, -1 when none
    void setBuffer(const QString& buffer, int caret);
    void clearRange(int from, int to);
    void typeText(const QString& typed);

    QString m_mask;
    std::vector<Position> m_positions;
    // Where the caret came to rest after passing a literal by itself; a separator typed
    // there is that literal, typed out of habit. -1 otherwise.
    int m_passedLiteral = -1;
};
