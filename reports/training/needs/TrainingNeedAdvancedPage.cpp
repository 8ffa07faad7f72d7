/*
 * Exchanges the two check boxes with their flags; whether one is ticked is left to the report.
 */
#include "TrainingNeedAdvancedPage.h"

#include "DataExchange.h"
#include "Exchange.h"

CTrainingNeedAdvancedPage::CTrainingNeedAdvancedPage() : CPropertyPage(IDD) {}

void CTrainingNeedAdvancedPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_CheckBox(pDX, IDC_COMPLETED, m_bShowCompleted);
    DDX_CheckBox(pDX, IDC_OUTSTANDING, m_bShowOutstanding);
}
