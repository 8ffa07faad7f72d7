#pragma once

#include <QLineEdit>

// A name field: takes letters, digits, punctuation and blanks, and capitalises each word
// as it is typed at the end of the text ("mary-jane smith" becomes "Mary-Jane Smith"). A
// letter typed right after Backspace or Delete is left as typed, so a deliberate lower
// case letter can be put back.
class CNameEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit CNameEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool m_lastKeyDeleted = false;
};
