/*
 * Puts the reports-to page into the update wizard's sheet, narrows the search it offers, and
 * prints the audit of the last run. The run stays with the page, so both printing methods ask
 * LastRun for it and do nothing of their own while it is null.
 */
#include "UpdateWizardReportsToView.h"

#include "EmpSelectSheet.h"
#include "OrganisationName.h"
#include "PrintInfo.h"
#include "SearchSheetEmployee.h"
#include "WizardViewSetup.h"

CUpdateWizardReportsToView::CUpdateWizardReportsToView(QWidget*) : CUpdateWizardView(520) {}

void CUpdateWizardReportsToView::AddWizardPages()
{
    // Set while the pages are being added, and skipped when the search page has no criteria sheet.
    if (CSearchSheetEmployee* criteria = m_pSheet->m_searchPage.GetCriteriaSheet()) {
        criteria->m_bOfferMain = false;
        criteria->m_bOfferDate = false;
    }
    m_reportsToPage.m_pSheet = m_pSheet;
    m_pSheet->AddPage(&m_reportsToPage);
}

void CUpdateWizardReportsToView::OnInitialUpdate()
{
    PrepareWizardSheet(m_pSheet);
    CUpdateWizardView::OnInitialUpdate();
    FinishWizardSetup(this, CUpdateWizardReportsToPage::IDD);
}

void CUpdateWizardReportsToView::WriteAuditReport(CDC* pDC, CPrintInfo* pInfo)
{
    const CReportsToRun* run = m_reportsToPage.LastRun();
    if (run && BeginReport(pDC, pInfo)) {
        run->WriteReport(GetReportFile(), *this, GetOrganisationName());
        EndReport(pInfo);
    }
}

void CUpdateWizardReportsToView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    CUpdateWizardView::OnEndPrinting(pDC, pInfo);
    // The audit of an update printed on paper ends the wizard.
    const CReportsToRun* run = m_reportsToPage.LastRun();
    // All conditions must hold: output on paper, a real update and the audit report mode.
    if (pInfo && !pInfo->m_bPreview && run && !run->IsPreview() && m_pSheet->m_nReportMode == kReportAudit)
        m_pSheet->PostCloseWindow();
}
