#include "SpinButtonCtrl.h"

#include "Control.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

CSpinButtonCtrl::CSpinButtonCtrl(QWidget* parent) : QSpinBox(parent)
{
    setRange(0, 100);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    lineEdit()->hide();
}

void CSpinButtonCtrl::SetBuddy(QLineEdit* buddy, unsigned style)
{
    if (!buddy || !(style & UDS_SETBUDDYINT))
        return;
    m_buddy = buddy;
    m_arrowKeys = style & UDS_ARROWKEYS;
    setWrapping(style & UDS_WRAP);
    connect(this, &QSpinBox::valueChanged, buddy, [buddy](int value) { buddy->setText(QString::number(value)); });
    if (m_arrowKeys)
        buddy->installEventFilter(this);
}

QLineEdit* CSpinButtonCtrl::GetBuddy() const
{
    return qobject_cast<QLineEdit*>(m_buddy.data());
}

int CSpinButtonCtrl::startingPosition() const
{
    QLineEdit* buddy = GetBuddy();
    if (!buddy)
        return value();
    const QString text = buddy->text().trimmed();
    bool ok = true;
    const int typed = text.isEmpty() ? 0 : text.toInt(&ok);
    return ok && typed >= minimum() && typed <= maximum() ? typed : value();
}

void CSpinButtonCtrl::readBuddy()
{
    // Quietly: only the step that follows is a change of position.
    const QSignalBlocker quiet(this);
    setValue(startingPosition());
}

QAbstractSpinBox::StepEnabled CSpinButtonCtrl::stepEnabled() const
{
    // By what the buddy shows: a typed 5 steps down though the last position was the lowest.
    if (wrapping())
        return StepUpEnabled | StepDownEnabled;
    const int from = startingPosition();
    StepEnabled enabled = StepNone;
    if (from < maximum())
        enabled |= StepUpEnabled;
    if (from > minimum())
        enabled |= StepDownEnabled;
    return enabled;
}

void CSpinButtonCtrl::stepBy(int steps)
{
    readBuddy();
    const int before = value();
    QSpinBox::stepBy(steps);
    // A step is the user's edit of the buddy, as typing is: the screens mark a record changed
    // on textEdited, which setText alone does not send. Positions set by code stay quiet.
    if (QLineEdit* buddy = GetBuddy(); buddy && value() != before)
        emit buddy->textEdited(buddy->text());
}

bool CSpinButtonCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_buddy && m_arrowKeys && event->type() == QEvent::KeyPress && isEnabled()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            if (key->key() == Qt::Key_Up) {
                stepBy(1);
                return true;
            }
            if (key->key() == Qt::Key_Down) {
                stepBy(-1);
                return true;
            }
        }
    }
    return QSpinBox::eventFilter(watched, event);
}
