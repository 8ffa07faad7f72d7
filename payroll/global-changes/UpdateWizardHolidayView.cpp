/*
 * Puts the holiday page into the update wizard's sheet and prints the audit of its last run. The
 * page owns the run, and the printing methods fetch it through LastRun, which is null until a run
 * has left an audit.
 */
#include "UpdateWizardHolidayView.h"

#include "EmpSelectSheet.h"
#include "OrganisationName.h"
#include "PrintInfo.h"
#include "WizardViewSetup.h"

CUpdateWizardHolidayView::CUpdateWizardHolidayView(QWidget*) : CUpdateWizardView(520) {}

void CUpdateWizardHolidayView::AddWizardPages()
{
    // The page takes its employee list and count from the sheet.
    m_holidayPage.m_pSheet = m_pSheet;
    m_pSheet->AddPage(&m_holidayPage);
}

void CUpdateWizardHolidayView::OnInitialUpdate()
{
    PrepareWizardSheet(m_pSheet);
    CUpdateWizardView::OnInitialUpdate();
    FinishWizardSetup(this, CUpdateWizardHolidayPage::IDD);
}

void CUpdateWizardHolidayView::WriteAuditReport(CDC* pDC, CPrintInfo* pInfo)
{
    const CHolidayAllocationRun* run = m_holidayPage.LastRun();
    if (run && BeginReport(pDC, pInfo)) {
        run->WriteReport(GetReportFile(), *this, GetOrganisationName());
        EndReport(pInfo);
    }
}

void CUpdateWizardHolidayView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    CUpdateWizardView::OnEndPrinting(pDC, pInfo);
    // The audit of a booking printed on paper ends the wizard.
    const CHolidayAllocationRun* run = m_holidayPage.LastRun();
    // Neither a report shown on screen nor the printed audit of a trial run closes the wizard.
    if (pInfo && !pInfo->m_bPreview && run && !run->IsPreview() && m_pSheet->m_nReportMode == kReportAudit)
        m_pSheet->PostCloseWindow();
}
