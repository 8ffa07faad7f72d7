#include "PropertySheetEX.h"

#include "EventFilterWithin.h"
#include "Help.h"
#include "PropertyPage.h"
#include "Resources.h"

#include <QKeyEvent>

namespace {

// Keys that stay with the page's controls even with Ctrl held.
bool keepsCtrlKey(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Alt:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_X:
    case Qt::Key_Z:
        return true;
    default:
        return false;
    }
}

// The help context of the nearest window built from a template, 0 when none has one.
unsigned templateHelpContext(QWidget* widget)
{
    for (; widget; widget = widget->parentWidget())
        if (auto* window = dynamic_cast<CTemplateWnd*>(widget); window && window->GetHelpId())
            return HID_BASE_RESOURCE + window->GetHelpId();
    return 0;
}

} // namespace

CPropertySheetEX::CPropertySheetEX(int captionId, QWidget* parent, int selectPage)
    : CPropertySheetEX(LoadResString(captionId), parent, selectPage)
{
}

CPropertySheetEX::CPropertySheetEX(const QString& caption, QWidget* parent, int selectPage)
    : CPropertySheet(caption, parent, selectPage)
{
    OnCommand(ID_HELP, &CPropertySheetEX::OnHelp);
}

bool CPropertySheetEX::isEmbedded() const
{
    return (m_psh.dwFlags & PSH_MODELESS) && !isWindow();
}

bool CPropertySheetEX::OnInitDialog()
{
    // Tabbing enters and leaves an embedded sheet's pages with the view's own controls.
    setFocusPolicy(Qt::TabFocus);
    if (isEmbedded())
        InstallEventFilterWithin(this, this);
    return CPropertySheet::OnInitDialog();
}

void CPropertySheetEX::OnHelp()
{
    if (const unsigned context = templateHelpContext(GetActivePage()))
        ShowHelpContext(context);
}

bool CPropertySheetEX::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !isAncestorOf(widget))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::KeyPress && key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
        if (const unsigned context = templateHelpContext(parentWidget()))
            ShowHelpContext(context);
        return true;
    }
    const Qt::KeyboardModifiers mods = key->modifiers();
    if (type == QEvent::ShortcutOverride && (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) &&
        !keepsCtrlKey(key->key())) {
        event->ignore(); // the edit does not claim it: the view's accelerator takes it
        return true;
    }
    return false;
}
