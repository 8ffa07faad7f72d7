/*
 * Exchanges one check box with the flag that says whether courses without costs are listed.
 */
#include "TrainingCostDetailAdvancedPage.h"

#include "DataExchange.h"
#include "Exchange.h"

CTrainingCostDetailAdvancedPage::CTrainingCostDetailAdvancedPage() : CPropertyPage(IDD) {}

void CTrainingCostDetailAdvancedPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_CheckBox(pDX, IDC_NO_COSTS, m_bShowWithoutCosts);
}
