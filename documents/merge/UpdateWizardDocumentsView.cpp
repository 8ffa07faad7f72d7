/*
 * Links three wizard pages to one sheet and refuses the close box while a merge is active. The
 * links run backwards: the confirm page points to the document page, and the merge page to the
 * confirm page.
 */
#include "UpdateWizardDocumentsView.h"

#include "EmpSelectSheet.h"
#include "KybApp.h"
#include "MDIChildWnd.h"
#include "MessageBox.h"
#include "WizardViewSetup.h"

CUpdateWizardDocumentsView::CUpdateWizardDocumentsView(QWidget*) : CUpdateWizardView(520) {}

void CUpdateWizardDocumentsView::AddWizardPages()
{
    m_documentPage.m_pSheet = m_pSheet;
    m_confirmPage.m_pSheet = m_pSheet;
    m_confirmPage.m_pDocumentPage = &m_documentPage;
    m_mergePage.m_pSheet = m_pSheet;
    m_mergePage.m_pConfirmPage = &m_confirmPage;
    m_pSheet->AddPage(&m_documentPage);
    m_pSheet->AddPage(&m_confirmPage);
    m_pSheet->AddPage(&m_mergePage);
}

void CUpdateWizardDocumentsView::OnInitialUpdate()
{
    PrepareWizardSheet(m_pSheet);
    CUpdateWizardView::OnInitialUpdate();
    FinishWizardSetup(this, CUpdateWizardDocumentPage::IDD);
}

void CUpdateWizardDocumentsView::OnSysCommand(unsigned nID)
{
    if (nID != SC_CLOSE)
        return;
    CKybApp* app = CKybApp::instance();
    // Either sign of a merge refuses the close: the page's thread running, or the application's
    // idle event not set. Without an application object only the thread counts.
    if (m_mergePage.Thread().IsRunning() || (app && !app->m_eventMergeIdle.IsSet())) {
        AfxMessageBox(QStringLiteral("This wizard cannot be closed until the mail merge has been either completed or "
                                     "cancelled."),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_pSheet->m_empIds.clear();
    m_pSheet->PostCloseWindow();
}
