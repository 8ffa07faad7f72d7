#pragma once

#include "CmdTarget.h"

#include <QString>
#include <functional>

class CDataExchange;
class QWidget;
struct DialogTemplate;

// The services of every window built from a template (dialog, property page, form view):
// controls by id, data exchange, commands of buttons. It is a base beside the window's Qt
// class; the window passes itself in. Controls exist from CreateControls on (a dialog's
// DoModal/Create, a page's first activation, a form view's construction).
class CTemplateWnd : public virtual CCmdTarget
{
public:
    CTemplateWnd(QWidget* window, int templateId);

    int GetTemplateId() const { return m_nTemplateId; }
    const DialogTemplate* GetTemplate() const;
    bool IsCreated() const { return m_bCreated; }
    unsigned GetHelpId() const { return m_nHelpId; }
    void SetHelpId(unsigned id) { m_nHelpId = id; }

    QWidget* GetDlgItem(int id) const;
    // Told of a control asked for off the window's thread (a writer on its worker reading
    // the form): a widget is the window's thread's alone. The tests install one that fails.
    static void SetOffThreadControlGuard(std::function<void(int id)> guard);
    template <class T> T* GetDlgItem(int id) const { return qobject_cast<T*>(GetDlgItem(id)); }
    QString GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const QString& text);
    int GetDlgItemInt(int id, bool* ok = nullptr) const;
    void SetDlgItemInt(int id, int value);
    void CheckDlgButton(int id, int check); // 0, 1, 2 (indeterminate)
    int IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int firstId, int lastId, int checkId);
    void EnableDlgItem(int id, bool enable = true);
    void ShowDlgItem(int id, bool show = true);
    void GotoDlgCtrl(QWidget* control);

    // Runs DoDataExchange in one direction; a refusal (CUserException) gives false, with the
    // refusing control focused and everything typed kept.
    bool UpdateData(bool saveAndValidate = true);
    virtual void DoDataExchange(CDataExchange* pDX);

    // A button's click is the command of its id; the base runs the registered handler once
    // the command gate lets it (CCmdTarget::PassesCommandGate), as every override does.
    virtual void RouteCommand(int id);

    // Focuses the first control that tabbing reaches, a field rather than a push button
    // (a button only when nothing else takes the focus); false when there is none.
    bool FocusFirstControl();

protected:
    // Builds the template's controls into the window once; aborts on a missing template.
    void CreateControls();
    QWidget* m_pWindow;

private:
    int m_nTemplateId;
    unsigned m_nHelpId = 0;
    bool m_bCreated = false;
};
