#pragma once

#include "MergeThread.h"
#include "PropertyPage.h"

class CEmpSelectSheet;
class CUpdateWizardDocumentConfirmPage;

// "Merging Data...": arriving starts the merge of the list into the chosen document and
// shows its progress; Cancel stops it until the letters are being put together, then Cancel
// is off until the merge ends. The end shows the completion text, any failure in a message,
// and opens the letters for review when they were not printed.
class CUpdateWizardDocumentMergePage : public CPropertyPage
{
    Q_OBJECT
public:
    enum : int
    {
        IDD = 519,
        IDC_WAIT = 1041,
        IDC_DONE = 1606,
        IDC_PROGRESS = 67500
    };

    CUpdateWizardDocumentMergePage();

    bool OnSetActive() override;
    bool OnQueryCancel() override;
    int OnWizardBack() override;
    bool OnWizardFinish() override;

    void OnMergeStarted();
    void OnMergeConverting();
    void OnMergeFinished(const QString& document, const QString& error);

    CMergeThread& Thread() { return m_thread; }

    CEmpSelectSheet* m_pSheet = nullptr;
    CUpdateWizardDocumentConfirmPage* m_pConfirmPage = nullptr;

signals:
    // The merge has ended and the page shows so.
    void mergeEnded();

private:
    CMergeThread m_thread;
    bool m_bConverting = false; // the letters are with the office suite: Cancel stops them
};
