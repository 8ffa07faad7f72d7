#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

// The keys the original platform translated before a control or the menu bar saw them, for
// every window: Alt+letter reaches the active window's control with that mnemonic (a lone
// button is pressed, several controls with one letter take the focus in turn, a label hands
// it to the control after it) ahead of the menu bar's titles; Escape presses a visible Close
// or Cancel button of id 2 (a disabled one does nothing); Ctrl+Tab, Ctrl+Shift+Tab,
// Ctrl+PgDn and Ctrl+PgUp change the page of a property sheet; Ctrl+F4 closes the active MDI
// child, Ctrl+F6 and Ctrl+Tab activate the next one, with Shift the previous one; Alt+Hyphen
// opens the active MDI child's system menu.
// One application event filter does it, installed by the windows that need it.
class CWindowKeys : public QObject
{
public:
    // Installs the filter, or puts it before the filters installed since.
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CWindowKeys(QObject* parent);
    // What the key does where the focus is; empty when it is not one of these keys there.
    static std::function<void()> Translate(QWidget* focus, const QKeyEvent& key);
    static std::function<void()> SheetKey(QWidget* focus, bool backwards);
    static std::function<void()> MDIKey(QWidget* focus, int key, bool backwards);
    static std::function<void()> SystemMenuKey(QWidget* focus);
    static std::function<void()> Mnemonic(QWidget* focus, int key);
    static std::function<void()> Escape(QWidget* focus);
};
