#pragma once

#include "TemplateWnd.h"

#include <QDialog>

// A dialog built from its template. DoModal runs it and returns the value EndDialog was
// given (IDOK, IDCANCEL or another); Create shows it modeless. The OK (1) and Cancel (2)
// buttons, Enter without a default button and Escape are the commands IDOK and IDCANCEL,
// which reach OnOK and OnCancel unless a handler is registered for them; Escape does nothing
// while Cancel is disabled. It opens with the focus on its first field.
class CDialog : public QDialog, public CTemplateWnd
{
    Q_OBJECT
public:
    explicit CDialog(int templateId, QWidget* parent = nullptr);

    int DoModal();
    bool Create(QWidget* parent = nullptr);
    void EndDialog(int result);

    // After the controls exist: the base loads the members into them (UpdateData(false)).
    // True lets the dialog focus its first control; false says the override placed the focus.
    virtual bool OnInitDialog();
    // Saves and validates; a refusal keeps the dialog open.
    virtual void OnOK();
    virtual void OnCancel();

    void RouteCommand(int id) override;

protected:
    void reject() override;
    void accept() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Prepare();
};
