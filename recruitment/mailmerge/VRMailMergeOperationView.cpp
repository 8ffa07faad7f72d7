/*
 * Runs one mail merge as a wizard of three pages inside a form view. The pages keep little of
 * their own: they read and write the operation document, whose Produce does the merge. Showing the
 * production page starts a timer; its tick runs the merge, then moves on to the confirmation, or
 * back to the settings when the merge fails or is cancelled. Finish leaves the user's answer in
 * the document and then closes the window, while Cancel closes it without that answer.
 */
#include "VRMailMergeOperationView.h"

#include "Exchange.h"
#include "MDIChildWnd.h"
#include "MessageBox.h"
#include "OnCloseButton.h"
#include "PropertySheetEX.h"
#include "StandardExchange.h"
#include "VRMailMergeOperationDoc.h"
#include "VRRecordWindow.h"
#include "WaitCursor.h"

#include <QDir>
#include <QTimerEvent>

CVRMailMergeOperationView::CVRMailMergeOperationView() : CFormView(IDD)
{
    // The sheet exists from here on, so GetSheet and sizeHint have one to use before
    // OnInitialUpdate gives it pages.
    m_pSheet = new CPropertySheetEX(QStringLiteral("Hello"), this);
}

// The sheet is the view's child and its pages the sheet's: they go with the view.
CVRMailMergeOperationView::~CVRMailMergeOperationView() = default;

CVRMailMergeOperationDoc* CVRMailMergeOperationView::GetDocument() const
{
    // The cast is unchecked: the view must be opened on a CVRMailMergeOperationDoc.
    return static_cast<CVRMailMergeOperationDoc*>(CFormView::GetDocument());
}

void CVRMailMergeOperationView::OnInitialUpdate()
{
    // The order of these calls fixes the page numbers that the production page jumps to: 0 is the
    // settings, 1 the production, 2 the confirmation.
    m_pSheet->AddPage(new CVRMailMergeOperationInitialSettingsPage(this));
    m_pSheet->AddPage(new CVRMailMergeOperationProductionPage(this));
    m_pSheet->AddPage(new CVRMailMergeOperationConfirmationPage(this));
    m_pSheet->SetWizardMode();
    if (!m_pSheet->Create(this))
        return;
    // The form's own text stands under the sheet, which hides it.
    m_pSheet->setAutoFillBackground(true);
    m_pSheet->raise();
    FitRecordSheet(this, m_pSheet);
    UpdateTitle();
}

QSize CVRMailMergeOperationView::sizeHint() const
{
    return RecordSheetSizeHint(m_pSheet, CFormView::sizeHint());
}

void CVRMailMergeOperationView::UpdateTitle()
{
    const QString title = QStringLiteral("Mail Merge - %1").arg(GetDocument()->m_strTemplateName);
    GetDocument()->SetTitle(title);
    if (CMDIChildWnd* frame = GetParentFrame())
        frame->SetWindowText(title);
}

void CVRMailMergeOperationView::OnUpdate(CView* sender, long, QObject*)
{
    if (sender == this)
        return;
    // Only the page in view is refreshed from the document, and only once its controls exist.
    if (CPropertyPage* page = m_pSheet->GetActivePage(); page && page->IsCreated())
        page->UpdateData(false);
    UpdateTitle();
}

CVRMailMergeOperationPage::CVRMailMergeOperationPage(int templateId, CVRMailMergeOperationView* view)
    : CPropertyPage(templateId), m_pView(view)
{
}

bool CVRMailMergeOperationPage::OnQueryCancel()
{
    OnCloseButton(m_pView);
    // False keeps the sheet from cancelling by itself, as the close of the whole window has
    // already been asked for.
    return false;
}

void CVRMailMergeOperationPage::SetButtons(unsigned flags)
{
    if (CPropertySheet* sheet = m_pView->GetSheet())
        sheet->SetWizardButtons(flags);
}

CVRMailMergeOperationInitialSettingsPage::CVRMailMergeOperationInitialSettingsPage(
    CVRMailMergeOperationView* view)
    : CVRMailMergeOperationPage(IDD, view)
{
    SetCaption(QStringLiteral("Initial Settings"));
}

void CVRMailMergeOperationInitialSettingsPage::DoDataExchange(CDataExchange* pDX)
{
    CVRMailMergeOperationDoc* doc = Operation();
    DDX_Text(pDX, IDC_TEMPLATE, doc->m_strTemplateName);
    DDX_Text(pDX, IDC_TOTAL, doc->m_nItems);
    // The fields exchanged are the document's own, so the choice between printing and review needs
    // no copying before Produce reads it.
    DDX_RadioPair(pDX, IDC_PRINT, IDC_REVIEW, doc->m_bPrintDirectly);
}

bool CVRMailMergeOperationInitialSettingsPage::OnSetActive()
{
    SetButtons(PSWIZB_NEXT);
    // A run made earlier is discarded: a new production starts from here.
    Operation()->Release();
    return CVRMailMergeOperationPage::OnSetActive();
}

CVRMailMergeOperationProductionPage::CVRMailMergeOperationProductionPage(CVRMailMergeOperationView* view)
    : CVRMailMergeOperationPage(IDD, view)
{
    SetCaption(QStringLiteral("Production"));
}

bool CVRMailMergeOperationProductionPage::OnSetActive()
{
    // There is no Next here: Produce itself moves on, and only after a merge that succeeded.
    SetButtons(PSWIZB_BACK);
    // Coming back to the page before the last tick replaces the pending timer, so one visit cannot
    // start two runs.
    if (m_timer)
        killTimer(m_timer);
    // The page shows before the merge blocks the program.
    m_timer = startTimer(100);
    return CVRMailMergeOperationPage::OnSetActive();
}

void CVRMailMergeOperationProductionPage::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timer)
        return CVRMailMergeOperationPage::timerEvent(event);
    // A Qt timer repeats until killed. It is stopped before Produce, whose message box lets events
    // through and would otherwise allow a second tick to start another merge.
    killTimer(m_timer);
    m_timer = 0;
    Produce();
}

void CVRMailMergeOperationProductionPage::Produce()
{
    CPropertySheet* sheet = m_pView->GetSheet();
    // Back can be pressed in the 100 ms before the tick; the merge must then not run, nor the page
    // be changed under the user.
    if (!sheet || sheet->GetActivePage() != this)
        return;
    bool produced = false;
    {
        // The block ends the wait cursor before a page change or a message box.
        CWaitCursor wait;
        produced = Operation()->Produce();
    }
    if (produced) {
        sheet->SetActivePage(2);
        return;
    }
    // The user stopped the printing himself: back to the settings, with nothing to say.
    if (!Operation()->PrintCancelled())
        AfxMessageBox(QStringLiteral("Failed to create mail merge documents."), MB_OK | MB_ICONEXCLAMATION);
    // The settings page calls Release as it becomes active, so whatever the stopped run left is
    // discarded before another begins.
    sheet->SetActivePage(0);
}

CVRMailMergeOperationConfirmationPage::CVRMailMergeOperationConfirmationPage(CVRMailMergeOperationView* view)
    : CVRMailMergeOperationPage(IDD, view)
{
    SetCaption(QStringLiteral("Confirmation"));
}

void CVRMailMergeOperationConfirmationPage::DoDataExchange(CDataExchange* pDX)
{
    // The answer stays in the page until Finish; going Back does not change the document's
    // m_bMarkProduced.
    DDX_RadioPair(pDX, IDC_YES, IDC_NO, m_bMarkProduced);
}

bool CVRMailMergeOperationConfirmationPage::OnSetActive()
{
    SetButtons(PSWIZB_BACK | PSWIZB_FINISH);
    if (Operation()->m_bPrintDirectly)
        if (CMDIChildWnd* frame = m_pView->GetParentFrame())
            frame->activateWindow();
    // The letters opened for review are a temporary copy, which goes when the program ends
    // whether or not the application still shows it.
    const QString review = Operation()->ReviewCopyPath();
    if (QWidget* note = GetDlgItem(IDC_REVIEW_COPY)) {
        SetDlgItemText(IDC_REVIEW_COPY,
                       QStringLiteral("The letters for review are opened from %1, which is removed when the program "
                                      "ends: save them elsewhere to keep them.")
                           .arg(QDir::toNativeSeparators(review)));
        note->setVisible(!review.isEmpty());
    }
    return CVRMailMergeOperationPage::OnSetActive();
}

int CVRMailMergeOperationConfirmationPage::OnWizardBack()
{
    // Back names the settings page in order to skip the production page, which would start the
    // merge again as soon as it showed.
    return CVRMailMergeOperationInitialSettingsPage::IDD;
}

bool CVRMailMergeOperationConfirmationPage::OnWizardFinish()
{
    if (!UpdateData(true))
        return false;
    // Both values must be in the document before OnCloseButton starts the closing.
    Operation()->m_bMarkProduced = m_bMarkProduced;
    Operation()->m_bFinished = true;
    OnCloseButton(m_pView);
    // False stops the sheet from finishing by itself; the window's own closing takes it along.
    return false;
}
