/*
 * Builds a template's controls into a window, then finds them by id to read, set, enable and focus
 * them, and turns button clicks into commands. CreateControls has to run before the id-based calls
 * can find template controls. Each click goes through the virtual RouteCommand, where the command
 * gate decides whether OnCmdMsg sees the id. UpdateData runs the virtual DoDataExchange in either
 * direction and turns a refusal, thrown as an exception, into a false result.
 */
#include "TemplateWnd.h"

#include "Control.h"
#include "DataExchange.h"
#include "DialogBuilder.h"
#include "Resources.h"
#include "WindowKeys.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QThread>
#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

CTemplateWnd::CTemplateWnd(QWidget* window, int templateId) : m_pWindow(window), m_nTemplateId(templateId)
{
    CWindowKeys::Install();
    // A template without a help id of its own lends its template id; with template id 0 or an
    // unknown template the help id stays 0.
    if (const DialogTemplate* t = GetTemplate())
        m_nHelpId = t->helpId ? t->helpId : unsigned(templateId);
}

const DialogTemplate* CTemplateWnd::GetTemplate() const
{
    return m_nTemplateId ? CResources::Get().FindDialog(m_nTemplateId) : nullptr;
}

void CTemplateWnd::CreateControls()
{
    if (m_bCreated)
        return;
    // Set before the template check, so a window with template id 0 counts as created too, and a
    // repeated call cannot connect the clicks twice.
    m_bCreated = true;
    if (!m_nTemplateId)
        return;
    const DialogTemplate* t = GetTemplate();
    if (!t)
        qFatal("Window template %d is not in the resources", m_nTemplateId);
    BuildDialogControls(*t, m_pWindow);
    for (QAbstractButton* b : m_pWindow->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        const int id = ControlId(b);
        // Static controls carry -1, so only positive ids become commands. With the window as
        // context, the connection ends when the window is destroyed.
        if (id > 0)
            QObject::connect(b, &QAbstractButton::clicked, m_pWindow, [this, id] { RouteCommand(id); });
    }
}

bool CTemplateWnd::FocusFirstControl()
{
    QWidget* button = nullptr;
    // The focus chain is a ring, so coming back to the window ends the walk. isHidden, unlike
    // isVisible, also works before the window itself is shown.
    for (QWidget* w = m_pWindow->nextInFocusChain(); w && w != m_pWindow; w = w->nextInFocusChain()) {
        if (m_pWindow->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            !w->isHidden() && ControlId(w) != 0) {
            if (!qobject_cast<QPushButton*>(w)) {
                w->setFocus(Qt::TabFocusReason);
                return true;
            }
            if (!button)
                button = w;
        }
    }
    if (button)
        button->setFocus(Qt::TabFocusReason);
    return button != nullptr;
}

namespace {

std::function<void(int)>& offThreadControlGuard()
{
    static std::function<void(int)> guard;
    return guard;
}

} // namespace

void CTemplateWnd::SetOffThreadControlGuard(std::function<void(int id)> guard)
{
    offThreadControlGuard() = std::move(guard);
}

QWidget* CTemplateWnd::GetDlgItem(int id) const
{
    // The guard only gets told: unless it throws or aborts, the lookup still goes ahead.
    if (offThreadControlGuard()) {
        if (const QCoreApplication* app = QCoreApplication::instance();
            app && QThread::currentThread() != app->thread())
            offThreadControlGuard()(id);
    }
    return FindControl(m_pWindow, id);
}

QString CTemplateWnd::GetDlgItemText(int id) const
{
    return GetWindowText(GetDlgItem(id));
}

void CTemplateWnd::SetDlgItemText(int id, const QString& text)
{
    SetWindowText(GetDlgItem(id), text);
}

int CTemplateWnd::GetDlgItemInt(int id, bool* ok) const
{
    // Blank or non-numeric text gives 0; only ok tells that from a typed 0.
    return GetDlgItemText(id).trimmed().toInt(ok);
}

void CTemplateWnd::SetDlgItemInt(int id, int value)
{
    SetDlgItemText(id, QString::number(value));
}

void CTemplateWnd::CheckDlgButton(int id, int check)
{
    auto* b = GetDlgItem<QAbstractButton>(id);
    if (!b)
        return;
    if (auto* c = qobject_cast<QCheckBox*>(b))
        c->setCheckState(check == 2 ? Qt::PartiallyChecked : check ? Qt::Checked : Qt::Unchecked);
    else
        b->setChecked(check != 0);
}

int CTemplateWnd::IsDlgButtonChecked(int id) const
{
    auto* b = GetDlgItem<QAbstractButton>(id);
    // A missing control casts to null here and ends up as 0, unchecked.
    if (auto* c = qobject_cast<QCheckBox*>(b))
        return c->checkState() == Qt::PartiallyChecked ? 2 : c->checkState() == Qt::Checked ? 1 : 0;
    return b && b->isChecked() ? 1 : 0;
}

void CTemplateWnd::CheckRadioButton(int firstId, int lastId, int checkId)
{
    // Both ends are included and ids without a radio button are skipped. With 10 to 12 and checkId
    // 12, 10 and 11 are cleared before 12 is set.
    for (int id = firstId; id <= lastId; ++id) {
        auto* r = GetDlgItem<QRadioButton>(id);
        if (!r)
            continue;
        QButtonGroup* group = r->group();
        const bool exclusive = group && group->exclusive();
        if (exclusive) // an exclusive group cannot be left without a checked button otherwise
            group->setExclusive(false);
        r->setChecked(id == checkId);
        if (exclusive)
            group->setExclusive(true);
    }
}

void CTemplateWnd::EnableDlgItem(int id, bool enable)
{
    if (QWidget* w = GetDlgItem(id))
        w->setEnabled(enable);
}

void CTemplateWnd::ShowDlgItem(int id, bool show)
{
    if (QWidget* w = GetDlgItem(id))
        w->setVisible(show);
}

void CTemplateWnd::GotoDlgCtrl(QWidget* control)
{
    if (control)
        control->setFocus(Qt::OtherFocusReason);
}

bool CTemplateWnd::UpdateData(bool saveAndValidate)
{
    CDataExchange dx(m_pWindow, saveAndValidate);
    try {
        // Members exchanged before a refusal keep their new values, as nothing is rolled back
        // here; other exception types pass through to the caller.
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        return false;
    }
    return true;
}

void CTemplateWnd::DoDataExchange(CDataExchange*) {}

void CTemplateWnd::RouteCommand(int id)
{
    if (PassesCommandGate(id))
        OnCmdMsg(id, nullptr);
}
