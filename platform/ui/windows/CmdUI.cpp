/*
 * Carries a command's state from its update handler to its QAction, keeping a copy of each value
 * set.
 */
#include "CmdUI.h"

#include "CmdTarget.h"

#include <QAction>

void CCmdUI::Enable(bool on)
{
    m_bEnabled = on;
    m_bEnableChanged = true;
    if (m_pAction)
        m_pAction->setEnabled(on);
}

void CCmdUI::SetCheck(int check)
{
    m_nCheck = check;
    if (m_pAction) {
        // QAction ignores setChecked until it is checkable; check 2 shows as plain checked.
        m_pAction->setCheckable(true);
        m_pAction->setChecked(check != 0);
    }
}

void CCmdUI::SetText(const QString& text)
{
    m_strText = text;
    if (m_pAction)
        m_pAction->setText(text);
}

bool CCmdUI::DoUpdate(CCmdTarget* target, bool disableIfNoHandler)
{
    const bool handled = target && target->OnCmdMsg(m_nID, this);
    if (!handled && disableIfNoHandler)
        Enable(false);
    return handled;
}
