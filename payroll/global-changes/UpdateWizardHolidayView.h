#pragma once

#include "UpdateWizardHolidayPage.h"
#include "UpdateWizardView.h"

// "Global Holiday Allocation Wizard": the update wizard that books one holiday for every
// employee of its list, and prints the audit of the last preview or booking.
class CUpdateWizardHolidayView : public CUpdateWizardView
{
    Q_OBJECT
public:
    explicit CUpdateWizardHolidayView(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    void WriteAuditReport(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    CUpdateWizardHolidayPage m_holidayPage;

protected:
    void AddWizardPages() override;
};
