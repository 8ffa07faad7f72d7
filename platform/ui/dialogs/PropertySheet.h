#pragma once

#include "CmdTarget.h"

#include <QDialog>
#include <vector>

class CPropertyPage;
class QPushButton;
class QStackedWidget;
class QTabBar;

enum : unsigned
{
    PSH_NOAPPLYNOW = 0x0080,
    PSH_WIZARD = 0x0020,
    PSH_MODELESS = 0x0400,
    PSH_HASHELP = 0x0200,
};
enum : unsigned
{
    PSWIZB_BACK = 0x1,
    PSWIZB_NEXT = 0x2,
    PSWIZB_FINISH = 0x4,
    PSWIZB_DISABLEDFINISH = 0x8
};
// Commands of the sheet's own buttons (OK and Cancel are IDOK and IDCANCEL).
enum : int
{
    ID_APPLY_NOW = 0x3021,
    ID_WIZBACK = 0x3023,
    ID_WIZNEXT = 0x3024,
    ID_WIZFINISH = 0x3025,
    IDHELP = 9
};

// Pages under tabs (or, in wizard mode, one after the other with Back, Next and Finish) with
// the sheet's buttons. Runs modal (DoModal), modeless (Create) or embedded in another widget
// (Create with a parent and PSH_MODELESS: no buttons, a child widget). Pages are created the
// first time they are shown. The buttons are commands routed like a dialog's: OK to the
// virtual OnOK, which derived sheets override.
class CPropertySheet : public QDialog, public CCmdTarget
{
    Q_OBJECT
public:
    explicit CPropertySheet(const QString& caption = QString(), QWidget* parent = nullptr, int startPage = 0);

    struct Header
    {
        unsigned dwFlags = 0;
        int nStartPage = 0;
    } m_psh;

    void AddPage(CPropertyPage* page); // a page without a parent becomes the sheet's child
    // Takes a page out of the sheet (it stays hidden, owned as before); a sheet on show then
    // shows the page that took its place.
    void RemovePage(CPropertyPage* page);
    int GetPageCount() const { return int(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    CPropertyPage* GetActivePage() const { return GetPage(m_active); }
    int GetActiveIndex() const { return m_active; }
    int GetPageIndex(const CPropertyPage* page) const;
    // Leaves the active page (its OnKillActive may refuse) and shows the other; false when
    // refused.
    bool SetActivePage(int index);
    bool SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }

    void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
    bool IsWizard() const { return m_psh.dwFlags & PSH_WIZARD; }
    void SetWizardButtons(unsigned flags);
    void SetTitle(const QString& title) { setWindowTitle(title); }

    int DoModal();
    bool Create(QWidget* parent = nullptr);
    void EndDialog(int result) { done(result); }
    // A sheet's button by command id (IDOK, IDCANCEL, ID_APPLY_NOW, ID_WIZNEXT ...).
    QPushButton* GetButton(int id) const;

    virtual bool OnInitDialog() { return true; }
    // OK: the active page must let go, every created page applies, then IDOK.
    virtual void OnOK();
    // Cancel: the active page may refuse (OnQueryCancel), created pages cancel, then IDCANCEL.
    virtual void OnCancel();
    virtual void OnApplyNow();
    void RouteCommand(int id);

    void PageModified(bool changed);

protected:
    void reject() override;
    void accept() override;

private:
    void Prepare();
    void Activate(int index);
    void WizardStep(int result, int direction);
    std::vector<CPropertyPage*> m_pages;
    int m_active = -1;
    QTabBar* m_tabs;
    QStackedWidget* m_stack;
    QWidget* m_buttons;
    std::vector<QPushButton*> m_buttonList;
    bool m_prepared = false;
    // The wizard's step had the focus when it was disabled: it takes it back once enabled.
    bool m_stepAwaitsFocus = false;
};
