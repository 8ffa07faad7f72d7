#include "WindowKeys.h"

#include "Control.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "MessageBox.h"
#include "PropertySheet.h"
#include "TemplateWnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <algorithm>

namespace {

// The letter after a single '&' of a control's text, upper-cased; null when it has none.
QChar MnemonicOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toUpper();
        ++i;
    }
    return {};
}

QChar KeyLetter(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return QChar(key);
    return {};
}

struct MnemonicControl
{
    int order;       // place in the window's tab order (creation order)
    QWidget* source; // the control whose text carries the letter
    QWidget* target; // what takes the focus: the control, or the one after a label
};

// The visible, enabled controls of a window carrying the letter, in creation order; order
// also numbers the focus widget, so the search can go on from there.
void CollectMnemonics(QWidget* parent, QChar letter, const QWidget* focus, int& order, int& focusOrder,
                      std::vector<MnemonicControl>& found)
{
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || !w->isVisible())
            continue;
        ++order;
        if (w == focus)
            focusOrder = order;
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->isEnabled() && MnemonicOf(button->text()) == letter)
                found.push_back({order, w, w});
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            QWidget* buddy = label->buddy();
            if (buddy && buddy->isVisible() && buddy->isEnabled() && label->textFormat() != Qt::PlainText &&
                MnemonicOf(label->text()) == letter)
                found.push_back({order, w, buddy});
        }
        CollectMnemonics(w, letter, focus, order, focusOrder, found);
    }
}

// The window whose controls a mnemonic may reach: the dialog or the MDI child holding the
// focus, or the active MDI child when the main frame itself has it.
QWidget* MnemonicScope(QWidget* focus)
{
    if (qobject_cast<QMenuBar*>(focus))
        return nullptr;
    for (QWidget* w = focus; w; w = w->parentWidget()) {
        if (qobject_cast<QMdiSubWindow*>(w))
            return w;
        if (w->isWindow()) {
            if (qobject_cast<QDialog*>(w))
                return w;
            if (auto* frame = qobject_cast<CMDIFrameWnd*>(w))
                return frame->MDIGetActive();
            return nullptr;
        }
    }
    return nullptr;
}

} // namespace

CWindowKeys::CWindowKeys(QObject* parent) : QObject(parent) {}

void CWindowKeys::Install()
{
    static QPointer<CWindowKeys> installed;
    if (!qApp)
        return;
    if (!installed)
        installed = new CWindowKeys(qApp);
    // Installing again puts the filter first: an MDI area filters Ctrl+Tab for itself.
    qApp->installEventFilter(installed);
}

bool CWindowKeys::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    auto* receiver = qobject_cast<QWidget*>(watched);
    if (!receiver)
        return false;
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != receiver->window())
        focus = receiver;
    const std::function<void()> action = Translate(focus, *static_cast<QKeyEvent*>(event));
    if (!action)
        return false;
    // Claiming the override keeps the key from the menu bar's and the frame's shortcuts; the
    // key press that follows does the work.
    event->accept();
    if (type == QEvent::KeyPress)
        action();
    return true;
}

std::function<void()> CWindowKeys::Translate(QWidget* focus, const QKeyEvent& key)
{
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    const int k = key.key();
    const bool shift = mods & Qt::ShiftModifier;
    if ((mods & Qt::ControlModifier) && !(mods & (Qt::AltModifier | Qt::MetaModifier))) {
        if (k == Qt::Key_Tab || k == Qt::Key_Backtab) {
            const bool backwards = shift || k == Qt::Key_Backtab;
            if (std::function<void()> action = SheetKey(focus, backwards))
                return action;
            return MDIKey(focus, Qt::Key_F6, backwards);
        }
        if ((k == Qt::Key_PageDown || k == Qt::Key_PageUp) && !shift)
            return SheetKey(focus, k == Qt::Key_PageUp);
        if (k == Qt::Key_F6 || (k == Qt::Key_F4 && !shift))
            return MDIKey(focus, k, shift);
        return {};
    }
    if (mods == Qt::AltModifier && k == Qt::Key_Minus)
        return SystemMenuKey(focus);
    if ((mods & ~Qt::ShiftModifier) == Qt::AltModifier)
        return Mnemonic(focus, k);
    if (k == Qt::Key_Escape && mods == Qt::NoModifier)
        return Escape(focus);
    return {};
}

std::function<void()> CWindowKeys::SheetKey(QWidget* focus, bool backwards)
{
    for (QWidget* w = focus; w; w = w->parentWidget()) {
        auto* sheet = qobject_cast<CPropertySheet*>(w);
        if (sheet && !sheet->IsWizard()) {
            return [guard = QPointer<CPropertySheet>(sheet), backwards] {
                const int count = guard ? guard->GetPageCount() : 0;
                if (count > 1)
                    guard->SetActivePage((guard->GetActiveIndex() + (backwards ? count - 1 : 1)) % count);
            };
        }
        if (w->isWindow())
            break;
    }
    return {};
}

std::function<void()> CWindowKeys::MDIKey(QWidget* focus, int key, bool backwards)
{
    auto* frame = qobject_cast<CMDIFrameWnd*>(focus->window());
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    if (!child)
        return {};
    if (key == Qt::Key_F4)
        return [guard = QPointer<CMDIChildWnd>(child)] {
            if (guard)
                guard->close();
        };
    return [guard = QPointer<CMDIFrameWnd>(frame), backwards] {
        if (guard)
            guard->MDINext(backwards);
    };
}

std::function<void()> CWindowKeys::SystemMenuKey(QWidget* focus)
{
    auto* frame = qobject_cast<CMDIFrameWnd*>(focus->window());
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    if (!child)
        return {};
    return [guard = QPointer<CMDIChildWnd>(child)] {
        if (guard)
            guard->showSystemMenu();
    };
}

std::function<void()> CWindowKeys::Mnemonic(QWidget* focus, int key)
{
    const QChar letter = KeyLetter(key);
    QWidget* scope = letter.isNull() ? nullptr : MnemonicScope(focus);
    if (!scope)
        return {};
    std::vector<MnemonicControl> found;
    int order = 0;
    int focusOrder = 0;
    CollectMnemonics(scope, letter, focus, order, focusOrder, found);
    if (found.empty())
        return {};
    // One control: a button is pressed, anything else focused. Several: the focus goes on to
    // the next of them after the focus, round to the first.
    auto next = std::find_if(found.begin(), found.end(),
                             [focusOrder](const MnemonicControl& c) { return c.order > focusOrder; });
    const MnemonicControl& chosen = next != found.end() ? *next : found.front();
    const bool press = found.size() == 1 && chosen.source == chosen.target;
    return [target = QPointer<QWidget>(chosen.target), press] {
        if (!target)
            return;
        target->setFocus(Qt::ShortcutFocusReason);
        if (auto* button = qobject_cast<QAbstractButton*>(target.data()); button && press)
            button->click();
    };
}

std::function<void()> CWindowKeys::Escape(QWidget* focus)
{
    for (QWidget* w = focus; w; w = w->parentWidget()) {
        if (dynamic_cast<CTemplateWnd*>(w) || qobject_cast<CPropertySheet*>(w)) {
            auto* button = qobject_cast<QAbstractButton*>(FindControl(w, IDCANCEL));
            if (button && button->isVisible())
                return [guard = QPointer<QAbstractButton>(button)] {
                    if (guard && guard->isEnabled())
                        guard->click();
                };
        }
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w))
            break;
    }
    return {};
}
