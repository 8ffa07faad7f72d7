#include "Dialog.h"

#include "DialogBuilder.h"
#include "Help.h"
#include "MessageBox.h"
#include "Resources.h"

#include <QKeyEvent>
#include <QPushButton>

CDialog::CDialog(int templateId, QWidget* parent) : QDialog(parent), CTemplateWnd(this, templateId)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void CDialog::Prepare()
{
    if (!IsCreated()) {
        CreateControls();
        if (const DialogTemplate* t = GetTemplate()) {
            setWindowTitle(t->caption);
            setFixedSize(DialogClientSize(*t));
        }
    }
    // An OnInitDialog that said it placed the focus but did not still leaves it on the first
    // field, as the original's dialogs came to it on activation.
    if (OnInitDialog() || !focusWidget())
        FocusFirstControl();
}

int CDialog::DoModal()
{
    Prepare();
    return exec();
}

bool CDialog::Create(QWidget* parent)
{
    if (parent)
        setParent(parent, windowFlags());
    Prepare();
    show();
    return true;
}

void CDialog::EndDialog(int result)
{
    done(result);
}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::OnOK()
{
    if (UpdateData(true))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::RouteCommand(int id)
{
    if (!PassesCommandGate(id))
        return;
    if (OnCmdMsg(id, nullptr))
        return;
    if (id == IDOK)
        OnOK();
    else if (id == IDCANCEL)
        OnCancel();
}

void CDialog::reject()
{
    RouteCommand(IDCANCEL);
}

void CDialog::accept()
{
    RouteCommand(IDOK);
}

void CDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        ShowHelpContext(HID_BASE_RESOURCE + GetHelpId());
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Enter presses the default (or focused) push button; without one it is IDOK. A
        // disabled default button (a read-only record's OK) makes Enter do nothing.
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        bool hasDefault = focused && focused->autoDefault();
        for (QPushButton* b : findChildren<QPushButton*>())
            hasDefault = hasDefault || (b->isDefault() && b->isVisible());
        if (!hasDefault) {
            RouteCommand(IDOK);
            return;
        }
    }
    QDialog::keyPressEvent(event);
}
