/*
 * Carries a wizard page through one run: StartJob disables the sheet and starts the worker,
 * progress moves the bar, and the end callback restores the sheet before the outcome is handled.
 * ShowAudit then opens the report and, after a completed update, locks the page through
 * m_bUpdated.
 */
#include "UpdateWizardRunPage.h"

#include "EmpSelectSheet.h"
#include "UpdateWizardView.h"

#include <QProgressBar>
#include <QPushButton>

CUpdateWizardRunPage::CUpdateWizardRunPage(int templateId) : CPropertyPage(templateId) {}

CUpdateWizardRunPage::~CUpdateWizardRunPage()
{
    m_worker.Join();
}

bool CUpdateWizardRunPage::OnSetActive()
{
    if (m_pSheet) {
        UpdateSheetTitleAndButtons(m_pSheet);
        m_pSheet->m_nReportMode = CUpdateWizardView::kReportAudit;
        SetDlgItemText(IDC_COUNT, QStringLiteral("Employees to be updated: %1").arg(m_pSheet->m_empIds.size()));
        // Finish is disabled again each time the page is shown, after the sheet's buttons have
        // been refreshed.
        if (m_bUpdated)
            m_pSheet->SetWizardButtons(PSWIZB_DISABLEDFINISH);
    }
    return CPropertyPage::OnSetActive();
}

void CUpdateWizardRunPage::StartJob(CGlobalChangeWorker::Job job, std::function<void(bool ok, const QString& error)> ended)
{
    if (auto* bar = GetDlgItem<QProgressBar>(IDC_PROGRESS)) {
        // With no employees the range is 0 to 0, which Qt draws as a busy bar until progress
        // brings a total.
        bar->setRange(0, m_pSheet ? int(m_pSheet->m_empIds.size()) : 0);
        bar->setValue(0);
        bar->show();
    }
    if (m_pSheet)
        m_pSheet->setEnabled(false);
    m_worker.Start(
        this, std::move(job),
        [this](int done, int total) {
            if (auto* bar = GetDlgItem<QProgressBar>(IDC_PROGRESS)) {
                bar->setRange(0, total);
                bar->setValue(done);
            }
        },
        [this, ended = std::move(ended)](bool ok, const QString& error) {
            // The thread has to be finished first, because ended moves or deletes the run it was
            // using.
            m_worker.Join();
            if (m_pSheet)
                m_pSheet->setEnabled(true);
            if (auto* bar = GetDlgItem<QProgressBar>(IDC_PROGRESS))
                bar->hide();
            ended(ok, error);
            // Emitted after ended, so a listener already finds the new last run.
            emit runFinished();
        });
}

void CUpdateWizardRunPage::ShowAudit(bool updated, const std::vector<int>& locked)
{
    // False for a preview and for an update stopped part way, so both leave the page usable.
    if (updated) {
        m_bUpdated = true;
        for (int id : locked)
            EnableDlgItem(id, false);
        if (m_pSheet) {
            m_pSheet->SetChoiceHeld(false); // used: the window only closes now
            m_pSheet->SetWizardButtons(PSWIZB_DISABLEDFINISH);
            if (QPushButton* cancel = m_pSheet->GetButton(IDCANCEL))
                cancel->setText(QStringLiteral("C&lose"));
        }
    }
    if (m_pSheet)
        if (auto* view = dynamic_cast<CUpdateWizardView*>(m_pSheet->GetHostView()))
            view->DoFilePrintPreview(view);
}

bool CUpdateWizardRunPage::OnQueryCancel()
{
    if (IsRunning())
        return false;
    if (m_pSheet)
        m_pSheet->PostCloseWindow();
    return CPropertyPage::OnQueryCancel();
}
