#pragma once

#include "PropertyPage.h"

class CEmpSelectSheet;
class QLabel;
class QTreeWidget;

// "Please Select A Document": the standard documents by group. With "&Preview" ticked the
// chosen document is marked in use while it shows; going on marks it, previewed or not, and it
// stays marked so nobody edits it while the letters are merged; a document someone else
// holds is refused in words.
class CUpdateWizardDocumentPage : public CPropertyPage
{
public:
    enum : int
    {
        IDD = 518,
        IDC_TREE = 1400,
        IDC_PREVIEW_FRAME = 1410,
        IDC_PREVIEW = 1602
    };

    CUpdateWizardDocumentPage();
    ~CUpdateWizardDocumentPage() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnQueryCancel() override;
    int OnWizardBack() override;
    int OnWizardNext() override;

    void FillTree();
    void ShowSelection();
    // Forgets the preview and, when asked, clears the mark this page set.
    void ReleasePreview(bool clearMark);

    QTreeWidget* Tree() const;
    QString m_strSelected;   // the chosen document, read by the confirmation page
    bool m_bOwnMark = false; // this page set the chosen document's [InUse]
    bool m_bInUseByOther = false;
    CEmpSelectSheet* m_pSheet = nullptr;

private:
    QString m_strLocked; // the document whose mark this page set
    QLabel* m_pPicture = nullptr;
};
