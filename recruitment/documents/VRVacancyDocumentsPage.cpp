/*
 * Puts a CVRDocumentList on the vacancy window, working on [VacancyOLEDocument]. The list is
 * attached once the controls exist and is filled again each time the page becomes active.
 */
#include "VRVacancyDocumentsPage.h"

#include "VRDocumentList.h"
#include "VRVacancy.h"

CVRVacancyDocumentsPage::CVRVacancyDocumentsPage()
    : CVRBaseVacancyPage(IDD),
      m_pDocuments(new CVRDocumentList(this, this, QStringLiteral("[VacancyOLEDocument]"), this))
{
    SetCaption(QStringLiteral("Documents"));
}

// The open document is stored and released before the page's controls go.
CVRVacancyDocumentsPage::~CVRVacancyDocumentsPage()
{
    // The list is a child of the page and is destroyed later; its own destructor then finds no
    // open editor.
    m_pDocuments->CloseDocument();
}

bool CVRVacancyDocumentsPage::OnInitDialog()
{
    CVRBaseVacancyPage::OnInitDialog();
    m_pDocuments->Attach();
    return true;
}

bool CVRVacancyDocumentsPage::OnSetActive()
{
    if (!CVRBaseVacancyPage::OnSetActive())
        return false;
    OnRefresh();
    return true;
}

void CVRVacancyDocumentsPage::OnRefresh()
{
    // A refresh can come before there is a vacancy or before the controls are created; there is
    // then nothing to fill.
    if (!m_pVacancy || !IsCreated())
        return;
    m_pDocuments->SetOwner({{QStringLiteral("[VacancyRef]"), m_pVacancy->VacancyRef}});
    m_pDocuments->Fill();
}
