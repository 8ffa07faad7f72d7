#pragma once

#include "TemplateWnd.h"

#include <QWidget>

class CPropertySheet;

// One page of a property sheet, built from its template the first time it is shown, so a
// sheet with many pages opens fast. Before that its controls do not exist: IsCreated() (or
// GetSafeHwnd() != nullptr) tells.
class CPropertyPage : public QWidget, public CTemplateWnd
{
    Q_OBJECT
public:
    explicit CPropertyPage(int templateId, QWidget* parent = nullptr);

    QWidget* GetSafeHwnd() { return IsCreated() ? this : nullptr; }
    CPropertySheet* GetParentSheet() const { return m_pSheet; }
    // The tab's caption: the template's, unless one was set.
    QString GetCaption() const;
    void SetCaption(const QString& caption) { m_strCaption = caption; }
    void SetModified(bool changed = true);

    // After the controls exist: the base loads the members (UpdateData(false)).
    virtual bool OnInitDialog();
    // Activation: the base reloads the controls on every activation after the first.
    virtual bool OnSetActive();
    // Leaving the page: the base saves and validates; false keeps the page.
    virtual bool OnKillActive();
    virtual void OnOK() {}
    virtual void OnCancel() {}
    virtual bool OnApply(); // runs OnOK
    virtual bool OnQueryCancel() { return true; }
    // Wizard steps: 0 goes to the next (previous) page, -1 stays, a template id jumps there.
    virtual int OnWizardNext() { return 0; }
    virtual int OnWizardBack() { return 0; }
    virtual bool OnWizardFinish() { return true; }

private:
    friend class CPropertySheet;
    void Create(); // builds the controls, runs OnInitDialog
    CPropertySheet* m_pSheet = nullptr;
    bool m_bFirstSetActive = true;
    QString m_strCaption;
};
