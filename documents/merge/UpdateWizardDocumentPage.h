#pragma once

#include "PropertyPage.h"

#include <memory>

class CDocumentMark;
class CEmpSelectSheet;
class QLabel;
class QTreeWidget;

// "Please Select A Document": the standard documents by group. With "&Preview" ticked the
// chosen document is marked in use while it shows; going on marks it, previewed or not, and it
// stays marked so nobody edits it while the letters are merged (the page's own taking of the
// mark, handed over to the merge); a document someone else holds is refused in words that
// name him.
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
    // Hands the page's taking of the chosen document's mark over to the merge; empty when it
    // holds none.
    QString HandOverMark();
    // Whether the page holds the mark of the document named.
    bool HoldsMark(const QString& description) const;

    QString m_strSelected; // the chosen document, read by the confirmation page
    bool m_bInUseByOther = false;
    QString m_strHolder; // who holds it when another does
    CEmpSelectSheet* m_pSheet = nullptr;

private:
    std::unique_ptr<CDocumentMark> m_mark; // the page's own taking
    QLabel* m_pPicture = nullptr;
};
