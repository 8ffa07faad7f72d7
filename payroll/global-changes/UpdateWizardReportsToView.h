#pragma once

#include "UpdateWizardReportsToPage.h"
#include "UpdateWizardView.h"

// "Reports To Update Wizard": the update wizard that gives every employee of its list one
// new manager, and prints the audit of the last preview or update. Its search offers the
// department, location and work criteria only.
class CUpdateWizardReportsToView : public CUpdateWizardView
{
    Q_OBJECT
public:
    explicit CUpdateWizardReportsToView(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    void WriteAuditReport(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    CUpdateWizardReportsToPage m_reportsToPage;

protected:
    void AddWizardPages() override;
};
