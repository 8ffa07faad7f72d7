#include "PropertySheet.h"

#include "Control.h"
#include "DialogBuilder.h"
#include "MessageBox.h"
#include "PropertyPage.h"
#include "Resources.h"
#include "WindowKeys.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// A wizard's Enter goes on from any field, however the focus got there: a sheet shown inside
// another window is no dialog window of its own, so the step that loses the focus to a click
// loses its default state too and nothing gives it back. A push button with the focus, or a
// field that takes Enter itself, has had the key first.
class WizardEnter : public QObject
{
public:
    explicit WizardEnter(CPropertySheet* sheet) : QObject(sheet), m_pSheet(sheet) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_pSheet || event->type() != QEvent::KeyPress || !m_pSheet->IsWizard())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        for (int id : {ID_WIZFINISH, ID_WIZNEXT})
            if (QPushButton* step = m_pSheet->GetButton(id); step && step->isVisible()) {
                if (step->isEnabled())
                    step->click();
                return true;
            }
        return false;
    }

private:
    CPropertySheet* m_pSheet;
};

} // namespace

CPropertySheet::CPropertySheet(const QString& caption, QWidget* parent, int startPage)
    : QDialog(parent), m_tabs(new QTabBar(this)), m_stack(new QStackedWidget(this)),
      m_buttons(new QWidget(this))
{
    CWindowKeys::Install();
    m_psh.nStartPage = startPage;
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFont(DialogFont());
    installEventFilter(new WizardEnter(this));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(DluToPixelsX(4), DluToPixelsY(4), DluToPixelsX(4), DluToPixelsY(4));
    layout->setSpacing(0);
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    // A sheet with many pages keeps the width of its pages: the tabs scroll instead.
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_stack->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    layout->addWidget(m_tabs);
    layout->addWidget(m_stack, 1);
    layout->addSpacing(DluToPixelsY(4));
    layout->addWidget(m_buttons);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index != m_active && !SetActivePage(index)) {
            const QSignalBlocker block(m_tabs);
            m_tabs->setCurrentIndex(m_active);
        }
    });
}

void CPropertySheet::AddPage(CPropertyPage* page)
{
    page->m_pSheet = this;
    m_pages.push_back(page);
    m_stack->addWidget(page); // takes the page as its child; a member page removes itself
    {
        const QSignalBlocker block(m_tabs); // the first tab would otherwise activate its page now
        m_tabs->addTab(page->GetCaption());
    }
    // Room for the page's template, or more where the page asks for it (controls placed
    // beyond the template).
    QSize room = page->minimumSize();
    if (const DialogTemplate* t = page->GetTemplate())
        room = room.expandedTo(DialogClientSize(*t));
    if (!room.isEmpty())
        m_stack->setMinimumSize(m_stack->minimumSize().expandedTo(room + QSize(4, 4)));
}

void CPropertySheet::RemovePage(CPropertyPage* page)
{
    const int index = GetPageIndex(page);
    if (index < 0)
        return;
    m_pages.erase(m_pages.begin() + index);
    m_stack->removeWidget(page);
    {
        const QSignalBlocker block(m_tabs);
        m_tabs->removeTab(index);
    }
    page->hide();
    if (m_active == index) {
        m_active = -1;
        if (m_prepared && !m_pages.empty())
            Activate(qMin(index, GetPageCount() - 1));
    } else if (m_active > index) {
        --m_active;
    }
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[size_t(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[size_t(i)] == page)
            return i;
    return -1;
}

bool CPropertySheet::SetActivePage(int index)
{
    CPropertyPage* next = GetPage(index);
    if (!next)
        return false;
    if (index == m_active)
        return true;
    if (CPropertyPage* current = GetActivePage(); current && current->IsCreated() && !current->OnKillActive())
        return false;
    Activate(index);
    return true;
}

void CPropertySheet::Activate(int index)
{
    CPropertyPage* page = GetPage(index);
    // The focus follows to the new page when it was on the page that goes (a key or a click
    // on a tab changed pages), not when it is on the tabs or the sheet's buttons.
    const CPropertyPage* previous = GetActivePage();
    QWidget* focus = QApplication::focusWidget();
    const bool focusOnPage = previous && focus && previous->isAncestorOf(focus);
    page->Create();
    m_active = index;
    m_stack->setCurrentWidget(page);
    {
        const QSignalBlocker block(m_tabs);
        m_tabs->setCurrentIndex(index);
    }
    page->OnSetActive();
    if (!focusOnPage)
        return;
    const bool placed = page->FocusFirstControl();
    // A wizard's page of buttons alone leaves the focus to the wizard's step (Next, or Finish
    // on the last page), so that Enter goes on rather than pressing a button of the page.
    if (IsWizard() && (!placed || qobject_cast<QPushButton*>(QApplication::focusWidget()))) {
        for (int id : {ID_WIZNEXT, ID_WIZFINISH})
            if (QPushButton* step = GetButton(id); step && step->isVisible() && step->isEnabled()) {
                step->setFocus(Qt::TabFocusReason);
                return;
            }
    }
    if (!placed)
        m_tabs->setFocus(Qt::TabFocusReason);
}

QPushButton* CPropertySheet::GetButton(int id) const
{
    for (QPushButton* b : m_buttonList)
        if (ControlId(b) == id)
            return b;
    return nullptr;
}

void CPropertySheet::Prepare()
{
    if (!m_prepared) {
        m_prepared = true;
        const bool embedded = (m_psh.dwFlags & PSH_MODELESS) && parentWidget() && !isWindow();
        auto* row = new QHBoxLayout(m_buttons);
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch(1);
        auto add = [&](int id, const QString& text) {
            auto* b = new QPushButton(text, m_buttons);
            SetControlId(b, id);
            b->setMinimumWidth(DluToPixelsX(50));
            row->addWidget(b);
            m_buttonList.push_back(b);
            connect(b, &QPushButton::clicked, this, [this, id] { RouteCommand(id); });
            return b;
        };
        if (IsWizard()) {
            m_tabs->hide();
            add(ID_WIZBACK, QStringLiteral("< &Back"));
            add(ID_WIZNEXT, QStringLiteral("&Next >"))->setDefault(true);
            add(ID_WIZFINISH, QStringLiteral("Finish"));
            add(IDCANCEL, QStringLiteral("Cancel"));
        } else {
            add(IDOK, QStringLiteral("OK"))->setDefault(true);
            add(IDCANCEL, QStringLiteral("Cancel"));
            if (!(m_psh.dwFlags & PSH_NOAPPLYNOW))
                add(ID_APPLY_NOW, QStringLiteral("&Apply"))->setEnabled(false);
            if (m_psh.dwFlags & PSH_HASHELP)
                add(IDHELP, QStringLiteral("&Help"));
        }
        // An embedded sheet leaves OK and Cancel to its view; a wizard keeps its steps.
        m_buttons->setVisible(!embedded || IsWizard());
        if (embedded)
            SetNestedWindow(this);
    }
    if (m_active < 0 && !m_pages.empty()) {
        if (IsWizard()) // until the first page's OnSetActive says otherwise
            SetWizardButtons(PSWIZB_NEXT);
        Activate(qBound(0, m_psh.nStartPage, GetPageCount() - 1));
    }
    // A sheet opens on the first field of its page (an embedded one leaves the focus to its
    // view); false from OnInitDialog keeps a focus it placed.
    const bool focusPlaced = !OnInitDialog() && isAncestorOf(focusWidget());
    if (isWindow() && !focusPlaced) {
        CPropertyPage* page = GetActivePage();
        if (!page || !page->FocusFirstControl())
            m_tabs->setFocus(Qt::TabFocusReason);
    }
}

int CPropertySheet::DoModal()
{
    Prepare();
    return exec();
}

bool CPropertySheet::Create(QWidget* parent)
{
    m_psh.dwFlags |= PSH_MODELESS;
    if (parent)
        setParent(parent, Qt::Widget);
    Prepare();
    show();
    return true;
}

void CPropertySheet::SetWizardButtons(unsigned flags)
{
    if (QPushButton* back = GetButton(ID_WIZBACK))
        back->setEnabled(flags & PSWIZB_BACK);
    QPushButton* next = GetButton(ID_WIZNEXT);
    QPushButton* finish = GetButton(ID_WIZFINISH);
    if (!next || !finish)
        return;
    // Finish takes the place of Next on the last page, as the original wizards did. The
    // button that comes is shown before the one that goes is hidden, and takes the focus the
    // other had: hiding or disabling a button with the focus passes it on to the next one,
    // Cancel, and Enter would then cancel the wizard. While the step is disabled (a page at
    // work) the focus waits on the sheet, where Enter presses nothing, and the step takes it
    // back as soon as it is enabled again, on this page or a later one.
    const bool finishing = flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH);
    QPushButton* coming = finishing ? finish : next;
    QPushButton* going = finishing ? next : finish;
    const bool stepFocused = going->hasFocus() || coming->hasFocus() || (m_stepAwaitsFocus && hasFocus());
    coming->setVisible(true);
    coming->setEnabled(flags & (finishing ? PSWIZB_FINISH : PSWIZB_NEXT));
    coming->setDefault(true);
    m_stepAwaitsFocus = stepFocused && !coming->isEnabled();
    if (m_stepAwaitsFocus) {
        setFocusPolicy(Qt::StrongFocus);
        setFocus(Qt::OtherFocusReason);
    } else if (stepFocused) {
        coming->setFocus(Qt::OtherFocusReason);
    }
    going->setVisible(false);
    going->setEnabled(flags & (finishing ? PSWIZB_NEXT : PSWIZB_FINISH));
}

void CPropertySheet::WizardStep(int result, int direction)
{
    if (result == -1)
        return;
    int target = m_active + direction;
    if (result != 0)
        for (int i = 0; i < GetPageCount(); ++i)
            if (m_pages[size_t(i)]->GetTemplateId() == result)
                target = i;
    SetActivePage(target);
}

void CPropertySheet::RouteCommand(int id)
{
    if (!PassesCommandGate(id))
        return;
    if (OnCmdMsg(id, nullptr))
        return;
    CPropertyPage* page = GetActivePage();
    switch (id) {
    case IDOK:
        OnOK();
        break;
    case IDCANCEL:
        OnCancel();
        break;
    case ID_APPLY_NOW:
        OnApplyNow();
        break;
    case ID_WIZNEXT:
        if (page)
            WizardStep(page->OnWizardNext(), +1);
        break;
    case ID_WIZBACK:
        if (page)
            WizardStep(page->OnWizardBack(), -1);
        break;
    case ID_WIZFINISH:
        if (page && page->OnWizardFinish())
            EndDialog(ID_WIZFINISH);
        break;
    default:
        break;
    }
}

void CPropertySheet::OnOK()
{
    if (CPropertyPage* page = GetActivePage(); page && !page->OnKillActive())
        return;
    for (CPropertyPage* p : m_pages)
        if (p->IsCreated() && !p->OnApply())
            return;
    EndDialog(IDOK);
}

void CPropertySheet::OnCancel()
{
    if (CPropertyPage* page = GetActivePage(); page && !page->OnQueryCancel())
        return;
    for (CPropertyPage* p : m_pages)
        if (p->IsCreated())
            p->OnCancel();
    EndDialog(IDCANCEL);
}

void CPropertySheet::OnApplyNow()
{
    if (CPropertyPage* page = GetActivePage(); page && !page->OnKillActive())
        return;
    for (CPropertyPage* p : m_pages)
        if (p->IsCreated() && !p->OnApply())
            return;
    PageModified(false);
}

void CPropertySheet::PageModified(bool changed)
{
    if (QPushButton* apply = GetButton(ID_APPLY_NOW))
        apply->setEnabled(changed);
}

void CPropertySheet::reject()
{
    RouteCommand(IDCANCEL);
}

void CPropertySheet::accept()
{
    RouteCommand(IDOK);
}
