#pragma once

#include <QString>

class QAction;
class CCmdTarget;

// The state of one command as its update handler decides it: enabled, checked, text. It
// applies to the command's action (menu item and toolbar button) when it has one, and
// remembers what the handler set, so a test can read it without an action.
class CCmdUI
{
public:
    explicit CCmdUI(int id, QAction* action = nullptr) : m_nID(id), m_pAction(action) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(bool on = true);
    virtual void SetCheck(int check = 1); // 0 unchecked, 1 checked, 2 indeterminate
    virtual void SetRadio(bool on = true) { SetCheck(on ? 1 : 0); }
    virtual void SetText(const QString& text);

    // Asks target's route; a command nobody handles is disabled when disableIfNoHandler.
    bool DoUpdate(CCmdTarget* target, bool disableIfNoHandler);

    int m_nID;
    QAction* m_pAction;
    bool m_bEnabled = true;
    int m_nCheck = -1; // -1: never set
    QString m_strText; // empty: never set
    bool m_bEnableChanged = false;
};
