#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>

// The original platform's up-down control: a pair of arrows beside a buddy edit that holds
// the number. The spin box's own number field is hidden; with a buddy attached
// (UDS_SETBUDDYINT) the position is written into the buddy's text whenever it changes, and a
// step starts from what the buddy shows, so a number the user typed is stepped from, not
// the position the arrows last set. With UDS_ARROWKEYS the Up and Down keys in the buddy step
// as the arrows do. A step, by arrow or key, is an edit of the buddy: the buddy sends
// textEdited, as for typing, so screens that mark a record changed on typing see it.
class CSpinButtonCtrl : public QSpinBox
{
    Q_OBJECT

public:
    explicit CSpinButtonCtrl(QWidget* parent = nullptr);

    // Attaches the buddy with the template's UDS_ style flags.
    void SetBuddy(QLineEdit* buddy, unsigned style);
    QLineEdit* GetBuddy() const;

    void stepBy(int steps) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    StepEnabled stepEnabled() const override;

private:
    // The buddy's number when it is one in range (an empty text is 0), else the position:
    // where the next step starts.
    int startingPosition() const;
    void readBuddy();

    // Held as an object, not as a QLineEdit: the filter compares it with the watched object
    // while a buddy being destroyed, no longer a QLineEdit, sends its last events, and a
    // QPointer<QLineEdit> would cast it to one to compare.
    QPointer<QObject> m_buddy;
    bool m_arrowKeys = false;
};
