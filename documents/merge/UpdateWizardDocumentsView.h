#pragma once

#include "UpdateWizardDocumentConfirmPage.h"
#include "UpdateWizardDocumentMergePage.h"
#include "UpdateWizardDocumentPage.h"
#include "UpdateWizardView.h"

// "Document Mail Merge": the update wizard that merges the employees of its list into one
// standard document, printed directly or opened for review. Its close box is refused while
// a merge runs.
class CUpdateWizardDocumentsView : public CUpdateWizardView
{
    Q_OBJECT
public:
    explicit CUpdateWizardDocumentsView(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    void OnSysCommand(unsigned nID) override;

    CUpdateWizardDocumentPage m_documentPage;
    CUpdateWizardDocumentConfirmPage m_confirmPage;
    CUpdateWizardDocumentMergePage m_mergePage;

protected:
    void AddWizardPages() override;
};
