#pragma once

// What a soak user does in the program's windows as a user does: types into a control, picks
// a combo's entry, presses a sheet's OK, answers the modal window a command opens.

#include "Control.h"
#include "MaskedEdit.h"
#include "MessageBox.h"
#include "PropertySheetEX.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

inline QString SoakTyped(const QDate& day)
{
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}

// Runs body on the modal window the command opens, once it is up; a modal window of another
// kind, one the body left open, and any window the command opens again (a sheet shown again
// after its save was refused) are cancelled, so that the user goes on. Disarmed when the
// command has returned: a command that opened nothing leaves no answer behind for a later
// window.
template <class Window> class SoakOnNextModal
{
public:
    SoakOnNextModal(std::function<void(Window*)> body) : m_armed(std::make_shared<bool>(true))
    {
        auto look = std::make_shared<std::function<void()>>();
        *look = [body = std::move(body), armed = m_armed, answered = std::make_shared<bool>(false),
                 weak = std::weak_ptr<std::function<void()>>(look)] {
            if (!*armed)
                return;
            const auto lookAgain = [&weak] {
                if (auto again = weak.lock())
                    QTimer::singleShot(20, [again] { (*again)(); });
            };
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return lookAgain();
            const QPointer<QWidget> shown = modal;
            if (auto* window = dynamic_cast<Window*>(modal); window && !*answered) {
                *answered = true;
                body(window);
            }
            if (auto* dialog = qobject_cast<QDialog*>(shown.data()); dialog && dialog->isVisible())
                dialog->done(IDCANCEL);
            lookAgain();
        };
        m_look = look;
        QTimer::singleShot(0, [look] { (*look)(); });
    }
    ~SoakOnNextModal() { *m_armed = false; }
    SoakOnNextModal(const SoakOnNextModal&) = delete;
    SoakOnNextModal& operator=(const SoakOnNextModal&) = delete;

private:
    std::shared_ptr<bool> m_armed;
    std::shared_ptr<std::function<void()>> m_look;
};

inline void SoakSetText(QWidget* host, int id, const QString& text)
{
    QWidget* control = FindControl(host, id);
    if (auto* edit = qobject_cast<CMaskedEdit*>(control))
        edit->SetData(text);
    else if (auto* line = qobject_cast<QLineEdit*>(control))
        line->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable())
        combo->setEditText(text);
    else if (control)
        SetWindowText(control, text);
}

// The combo's entry at index (counted from its first real entry), as a user picks one.
inline void SoakPick(QWidget* host, int id, int index)
{
    auto* combo = qobject_cast<QComboBox*>(FindControl(host, id));
    if (!combo || combo->count() == 0)
        return;
    const int first = combo->itemText(0).trimmed().isEmpty() && combo->count() > 1 ? 1 : 0;
    combo->setCurrentIndex(first + index % (combo->count() - first));
    emit combo->activated(combo->currentIndex());
}

// The sheet's OK, and its Cancel when a refusal kept it open; whether OK closed it.
inline bool SoakPressOk(CPropertySheet* sheet)
{
    if (QPushButton* ok = sheet->GetButton(IDOK))
        ok->click();
    QCoreApplication::processEvents();
    const bool closed = !sheet->isVisible();
    if (!closed)
        if (QPushButton* cancel = sheet->GetButton(IDCANCEL))
            cancel->click();
    return closed;
}

// Answers every modal window the command opens with body, as they come (a dialog and the
// dialog its OK opens); one body left open is cancelled. Disarmed when it goes out of scope.
class SoakOnEveryModal
{
public:
    explicit SoakOnEveryModal(std::function<void(QDialog*)> body) : m_armed(std::make_shared<bool>(true))
    {
        auto look = std::make_shared<std::function<void()>>();
        *look = [body = std::move(body), armed = m_armed, weak = std::weak_ptr<std::function<void()>>(look)] {
            if (!*armed)
                return;
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                const QPointer<QDialog> shown = dialog;
                body(dialog);
                if (shown && shown->isVisible())
                    shown->done(IDCANCEL);
            }
            if (auto again = weak.lock())
                QTimer::singleShot(20, [again] { (*again)(); });
        };
        m_look = look;
        QTimer::singleShot(0, [look] { (*look)(); });
    }
    ~SoakOnEveryModal() { *m_armed = false; }
    SoakOnEveryModal(const SoakOnEveryModal&) = delete;
    SoakOnEveryModal& operator=(const SoakOnEveryModal&) = delete;

private:
    std::shared_ptr<bool> m_armed;
    std::shared_ptr<std::function<void()>> m_look;
};
