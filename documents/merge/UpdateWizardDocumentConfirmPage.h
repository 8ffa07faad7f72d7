#pragma once

#include "PropertyPage.h"

class CEmpSelectSheet;
class CUpdateWizardDocumentPage;

// "Confirm Merge": the chosen document, the number of employees and whether the letters go
// straight to the printer or open for review first. The document's mark is the document
// page's taking, handed over to the merge, or gone with the wizard.
class CUpdateWizardDocumentConfirmPage : public CPropertyPage
{
public:
    enum : int
    {
        IDD = 517,
        IDC_DESCRIPTION = 1578,
        IDC_PRINT = 1728,
        IDC_REVIEW = 1729,
        IDC_COUNT = 1727
    };
    enum : int
    {
        kPrint = 0,
        kReview = 1
    };

    CUpdateWizardDocumentConfirmPage();
    ~CUpdateWizardDocumentConfirmPage() override;

    bool OnSetActive() override;
    bool OnQueryCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CEmpSelectSheet* m_pSheet = nullptr;
    CUpdateWizardDocumentPage* m_pDocumentPage = nullptr;
    QString m_strDescription;
    int m_nPrinting = kReview;
    QString m_strCount;
};
