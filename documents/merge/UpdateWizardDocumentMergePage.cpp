/*
 * Runs a merge from a wizard page and mirrors its state in the controls. Activating the page hands
 * the merge the sheet's employee ids, the confirmation page's document and print choice, the
 * document's mark and the user's access condition. From then on the thread's signals move the bar
 * and switch Cancel off, on for a conversion and off again. Back and Finish are refused while the
 * thread runs.
 */
#include "UpdateWizardDocumentMergePage.h"

#include "DocumentEditor.h"
#include "EmpSelectSheet.h"
#include "MessageBox.h"
#include "UpdateWizardDocumentConfirmPage.h"
#include "UpdateWizardDocumentPage.h"
#include "UpdateWizardView.h"
#include "UserAccess.h"

#include <QProcess>
#include <QProgressBar>
#include <QPushButton>

CUpdateWizardDocumentMergePage::CUpdateWizardDocumentMergePage() : CPropertyPage(IDD)
{
    // Connected once, in the constructor: OnSetActive can run again after Back, and connecting
    // there would handle each signal twice.
    connect(&m_thread, &CMergeThread::mergeStarted, this, &CUpdateWizardDocumentMergePage::OnMergeStarted);
    connect(&m_thread, &CMergeThread::mergeFinished, this, &CUpdateWizardDocumentMergePage::OnMergeFinished);
    connect(&m_thread, &CMergeThread::mergeConverting, this, &CUpdateWizardDocumentMergePage::OnMergeConverting);
    connect(&m_thread, &CMergeThread::progress, this, [this](int done, int total) {
        if (auto* bar = GetDlgItem<QProgressBar>(IDC_PROGRESS)) {
            bar->setRange(0, total);
            bar->setValue(done);
        }
    });
}

bool CUpdateWizardDocumentMergePage::OnSetActive()
{
    const bool active = CPropertyPage::OnSetActive();
    if (!m_pSheet || !m_pConfirmPage)
        return active;
    m_pSheet->m_nReportMode = CUpdateWizardView::kReportNothing;
    UpdateSheetTitleAndButtons(m_pSheet);
    m_pSheet->SetWizardButtons(PSWIZB_DISABLEDFINISH);
    if (QPushButton* cancel = m_pSheet->GetButton(IDCANCEL))
        cancel->setEnabled(true);
    ShowDlgItem(IDC_WAIT, true);
    ShowDlgItem(IDC_DONE, false);
    if (auto* bar = GetDlgItem<QProgressBar>(IDC_PROGRESS)) {
        // With 12 employees the bar runs from 0 to 12; an empty list gives 0 to 0, which Qt draws
        // as a busy bar.
        bar->setRange(0, int(m_pSheet->m_empIds.size()));
        bar->setValue(0);
    }
    // The user's access is read here, on the window's thread, where a failure can be shown.
    m_thread.Start(m_pSheet->m_empIds, m_pConfirmPage->m_strDescription,
                   m_pConfirmPage->m_nPrinting == CUpdateWizardDocumentConfirmPage::kPrint,
                   m_pConfirmPage->m_pDocumentPage ? m_pConfirmPage->m_pDocumentPage->HandOverMark() : QString(),
                   UserAccessFilter());
    return active;
}

void CUpdateWizardDocumentMergePage::OnMergeStarted()
{
    if (m_pSheet)
        if (QPushButton* cancel = m_pSheet->GetButton(IDCANCEL))
            cancel->setEnabled(false);
}

void CUpdateWizardDocumentMergePage::OnMergeConverting()
{
    // The conversion's length is not known: the bar runs, and Cancel stops it.
    m_bConverting = true;
    if (auto* bar = GetDlgItem<QProgressBar>(IDC_PROGRESS))
        bar->setRange(0, 0);
    if (m_pSheet)
        if (QPushButton* cancel = m_pSheet->GetButton(IDCANCEL))
            cancel->setEnabled(true);
}

// The controls reach their final state before a message box opens, as the box holds this method up
// until it is closed. mergeEnded comes last, after the messages.
void CUpdateWizardDocumentMergePage::OnMergeFinished(const QString& document, const QString& error)
{
    // The letters printed, Cancel is greyed again, as once they were put together.
    if (m_bConverting && m_pSheet)
        if (QPushButton* cancel = m_pSheet->GetButton(IDCANCEL))
            cancel->setEnabled(false);
    m_bConverting = false;
    if (m_pSheet) {
        UpdateSheetTitleAndButtons(m_pSheet);
        // The merged document holds what was chosen; a merge that failed keeps the choice.
        if (error.isEmpty())
            m_pSheet->SetChoiceHeld(false);
    }
    ShowDlgItem(IDC_WAIT, false);
    // A merge that went wrong is not reported as completed: the message says what happened.
    ShowDlgItem(IDC_DONE, error.isEmpty());
    if (auto* bar = GetDlgItem<QProgressBar>(IDC_PROGRESS)) {
        // A busy bar cannot be full: 0 to 0 becomes 0 to 1, then the value 1. Another range stays,
        // so a merge that stopped at 5 of 12 ends at 12 too.
        if (bar->maximum() == 0)
            bar->setRange(0, 1);
        bar->setValue(bar->maximum());
    }
    if (!error.isEmpty())
        AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
    if (!document.isEmpty()) {
        QStringList command = CDocumentEditor::OpenerCommand();
        // takeFirst needs the empty check before it. It leaves the opener's arguments in command,
        // and the document goes last: {p, a} starts p with a and the document.
        if (command.isEmpty() || !QProcess::startDetached(command.takeFirst(), command << document))
            AfxMessageBox(QStringLiteral("The merged document %1 could not be opened.").arg(document),
                          MB_OK | MB_ICONEXCLAMATION);
    }
    emit mergeEnded();
}

int CUpdateWizardDocumentMergePage::OnWizardBack()
{
    // -1 keeps the wizard here; coming back to this page would call Start again.
    if (m_thread.IsRunning())
        return -1;
    if (m_pSheet)
        if (QPushButton* cancel = m_pSheet->GetButton(IDCANCEL))
            cancel->setEnabled(true);
    return CPropertyPage::OnWizardBack();
}

bool CUpdateWizardDocumentMergePage::OnQueryCancel()
{
    // This only asks the merge to stop; the wait for it is in m_thread's destructor.
    m_thread.Cancel();
    if (m_pSheet) {
        m_pSheet->m_empIds.clear();
        m_pSheet->PostCloseWindow();
    }
    return CPropertyPage::OnQueryCancel();
}

bool CUpdateWizardDocumentMergePage::OnWizardFinish()
{
    if (m_thread.IsRunning())
        return false;
    if (m_pSheet) {
        m_pSheet->SetChoiceHeld(false); // Finish is the user's own end of the wizard
        m_pSheet->m_empIds.clear();
        m_pSheet->PostCloseWindow();
    }
    return CPropertyPage::OnWizardFinish();
}
