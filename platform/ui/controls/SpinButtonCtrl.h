#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>

// The original platform's up-down control: a pair of arrows beside a buddy edit that holds
// the number. The spin box's own number field is hidden; with a buddy attached
// (UDS_SETBUDDYINT) the position is written into the buddy's text whenever it changes, and a
// step starts from what the buddy shows, so a number the user typed is stepped from, not
// the position the arrows last set. With UDS_ARROWKEYS the Up and Down keys in the buddy step
// as the arrows do.
class CSpinButtonCtrl : public QSpinBox
{
    Q_OBJECT

public:
    explicit CSpinButtonCtrl(QWidget* parent = nullptr);

    // Attaches the buddy with the template's UDS_ style flags.
    void SetBuddy(QLineEdit* buddy, unsigned style);
    QLineEdit* GetBuddy() const { return m_buddy; }

    void stepBy(int steps) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Takes the buddy's number as the position when it is one in range: an empty text is
    // 0, anything else leaves the position alone.
    void readBuddy();

    QPointer<QLineEdit> m_buddy;
    bool m_arrowKeys = false;
};
