#include "UpdateWizardDocumentConfirmPage.h"

#include "StandardExchange.h"
#include "Database.h"
#include "DocumentRow.h"
#include "EmpSelectSheet.h"
#include "KybApp.h"
#include "MergeThread.h"
#include "UpdateWizardDocumentPage.h"
#include "UpdateWizardView.h"

CUpdateWizardDocumentConfirmPage::CUpdateWizardDocumentConfirmPage() : CPropertyPage(IDD) {}

// The mark the document page left for the merge is the page's own taking, handed over to
// the merge or gone with that page; never this page's to clear, which would clear another
// window's mark of the document.
CUpdateWizardDocumentConfirmPage::~CUpdateWizardDocumentConfirmPage() = default;

bool CUpdateWizardDocumentConfirmPage::OnSetActive()
{
    if (m_pSheet) {
        m_pSheet->m_nReportMode = CUpdateWizardView::kReportNothing;
        UpdateSheetTitleAndButtons(m_pSheet);
        m_strCount = QString::number(m_pSheet->m_empIds.size());
    }
    if (m_pDocumentPage)
        m_strDescription = m_pDocumentPage->m_strSelected;
    UpdateData(false);
    return CPropertyPage::OnSetActive();
}

void CUpdateWizardDocumentConfirmPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DESCRIPTION, m_strDescription);
    DDX_Radio(pDX, IDC_PRINT, m_nPrinting);
    DDX_Text(pDX, IDC_COUNT, m_strCount);
}

bool CUpdateWizardDocumentConfirmPage::OnQueryCancel()
{
    if (m_pSheet) {
        m_pSheet->m_empIds.clear();
        m_pSheet->PostCloseWindow();
    }
    return CPropertyPage::OnQueryCancel();
}
