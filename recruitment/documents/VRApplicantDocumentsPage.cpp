/*
 * Shows the documents kept for an applicant by handing the work to a document list that the page
 * creates for itself. The list is attached once the controls exist, and each activation or refresh
 * gives it the current applicant before filling it.
 */
#include "VRApplicantDocumentsPage.h"

#include "VRApplicant.h"
#include "VRDocumentList.h"

CVRApplicantDocumentsPage::CVRApplicantDocumentsPage()
    : CVRBaseApplicantPage(IDD),
      m_pDocuments(new CVRDocumentList(this, this, QStringLiteral("[ApplicantOLEDocument]"), this))
{
    SetCaption(QStringLiteral("Documents"));
}

// The open document is stored and released before the page's controls go.
CVRApplicantDocumentsPage::~CVRApplicantDocumentsPage()
{
    m_pDocuments->CloseDocument();
}

bool CVRApplicantDocumentsPage::OnInitDialog()
{
    CVRBaseApplicantPage::OnInitDialog();
    m_pDocuments->Attach();
    return true;
}

bool CVRApplicantDocumentsPage::OnSetActive()
{
    if (!CVRBaseApplicantPage::OnSetActive())
        return false;
    OnRefresh();
    return true;
}

void CVRApplicantDocumentsPage::OnRefresh()
{
    // A refresh can do nothing until there is both an applicant and a created page to fill.
    if (!m_pApplicant || !IsCreated())
        return;
    m_pDocuments->SetOwner({{QStringLiteral("[ApplicantID]"), qlonglong(m_pApplicant->ApplicantID)}},
                           {{QStringLiteral("[VacancyRef]"), m_pApplicant->VacancyRef}});
    m_pDocuments->Fill();
}
