#pragma once

#include "FormView.h"
#include "PropertyPage.h"

class CPropertySheetEX;
class CVRMailMergeOperationDoc;

// "Mail Merge - <template>": a wizard of three pages in the window: the settings, the
// production (started from a timer once its page shows) and the confirmation, whose Finish
// closes the window and has the letters marked.
class CVRMailMergeOperationView : public CFormView
{
    Q_OBJECT
public:
    CVRMailMergeOperationView();
    ~CVRMailMergeOperationView() override;

    enum : int
    {
        IDD = 423
    };

    CVRMailMergeOperationDoc* GetDocument() const;
    CPropertySheetEX* GetSheet() const { return m_pSheet; }

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, long hint, QObject* hintObject) override;
    void DoDataExchange(CDataExchange*) override {}
    QSize sizeHint() const override;
    void UpdateTitle();

private:
    CPropertySheetEX* m_pSheet;
};

// The wizard's pages: each reads and writes the window's operation.
class CVRMailMergeOperationPage : public CPropertyPage
{
public:
    CVRMailMergeOperationPage(int templateId, CVRMailMergeOperationView* view);
    // Cancel closes the whole window.
    bool OnQueryCancel() override;

protected:
    CVRMailMergeOperationDoc* Operation() const { return m_pView->GetDocument(); }
    void SetButtons(unsigned flags);
    CVRMailMergeOperationView* m_pView;
};

class CVRMailMergeOperationInitialSettingsPage : public CVRMailMergeOperationPage
{
public:
    explicit CVRMailMergeOperationInitialSettingsPage(CVRMailMergeOperationView* view);
    enum : int
    {
        IDD = 455,
        IDC_TEMPLATE = 1578,
        IDC_TOTAL = 1727,
        IDC_PRINT = 1728,
        IDC_REVIEW = 1729,
    };
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnSetActive() override;
};

class CVRMailMergeOperationProductionPage : public CVRMailMergeOperationPage
{
public:
    explicit CVRMailMergeOperationProductionPage(CVRMailMergeOperationView* view);
    enum : int
    {
        IDD = 456,
        kTimerId = 4444,
    };
    bool OnSetActive() override;
    // Runs the production when the page is still the sheet's active one.
    void Produce();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    int m_timer = 0;
};

class CVRMailMergeOperationConfirmationPage : public CVRMailMergeOperationPage
{
public:
    explicit CVRMailMergeOperationConfirmationPage(CVRMailMergeOperationView* view);
    enum : int
    {
        IDD = 457,
        IDC_YES = 1731,
        IDC_NO = 1732,
        IDC_REVIEW_COPY = 1733,
    };
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnSetActive() override;
    int OnWizardBack() override;
    bool OnWizardFinish() override;

private:
    bool m_bMarkProduced = true;
};
