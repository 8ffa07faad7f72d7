#pragma once

#include "VRBaseVacancyPage.h"
#include "VRCostMaintSheet.h"
#include "VRSheetList.h"

// The vacancy's costs, newest first, with the vacancy's, its applicants' and the grand
// total; each Add, Update and Delete is written at once.
class CVRVacancyCostsPage : public CVRBaseVacancyPage
{
public:
    CVRVacancyCostsPage();

    enum : int
    {
        IDD = 474,
        IDC_LIST = 1651,
        IDC_APPLICANT_TOTAL = 1653,
        IDC_VACANCY_TOTAL = 1654,
        IDC_GRAND_TOTAL = 1670,
        IDC_ADD = 1001,
        IDC_UPDATE = 1064,
        IDC_DELETE = 1002,
    };

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void UpdateTotals();
    CTypedListCtrl* List() const { return m_costs.list; }

protected:
    void OnRefresh() override { UpdateTotals(); }

private:
    CVRSheetList<CVRVacancyCost, CVRVacancyCostMaintSheet> m_costs;
    double m_dApplicantTotal = 0;
    double m_dVacancyTotal = 0;
    double m_dGrandTotal = 0;
};
