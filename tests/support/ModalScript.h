#pragma once

#include "Dialog.h"
#include "MessageBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <functional>

// Answers the modal dialogs the code under test runs, one step per dialog in turn: each
// step fills the dialog and presses a button. A dialog that stays open (refused) is given
// the next step.
class ModalScript : public QObject
{
public:
    using Step = std::function<void(CDialog*)>;
    explicit ModalScript(QList<Step> steps) : m_steps(std::move(steps))
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            auto* dialog = dynamic_cast<CDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // A dialog the script did not expect is cancelled, so that the test fails
            // instead of waiting for ever.
            if (m_steps.isEmpty()) {
                m_unexpected = true;
                dialog->RouteCommand(IDCANCEL);
                return;
            }
            m_steps.takeFirst()(dialog);
        });
        m_timer.start();
    }
    bool done() const { return m_steps.isEmpty() && !m_unexpected; }
    void stop() { m_timer.stop(); }

private:
    QList<Step> m_steps;
    bool m_unexpected = false;
    QTimer m_timer;
};

inline void pressOk(CDialog* dialog)
{
    dialog->RouteCommand(IDOK);
}

// Types into the edit and presses OK.
inline ModalScript::Step typeAndOk(int id, const QString& text)
{
    return [id, text](CDialog* dialog) {
        dialog->SetDlgItemText(id, text);
        if (auto* edit = dialog->GetDlgItem<QLineEdit>(id))
            emit edit->textEdited(text);
        pressOk(dialog);
    };
}

inline ModalScript::Step cancel()
{
    return [](CDialog* dialog) { dialog->RouteCommand(IDCANCEL); };
}
