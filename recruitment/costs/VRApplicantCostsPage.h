#pragma once

#include "VRBaseApplicantPage.h"
#include "VRCostMaintSheet.h"
#include "VRSheetList.h"

// The applicant's costs, newest first, with their total; each Add, Update and Delete is
// written at once and shown in the vacancy windows' totals.
class CVRApplicantCostsPage : public CVRBaseApplicantPage
{
public:
    CVRApplicantCostsPage();

    enum : int
    {
        IDD = 439,
        IDC_LIST = 1651,
        IDC_APPLICANT_TOTAL = 1652,
        IDC_ADD = 1001,
        IDC_UPDATE = 1064,
        IDC_DELETE = 1002,
    };

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void UpdateTotal();
    CTypedListCtrl* List() const { return m_costs.list; }

private:
    void AfterChange();

    CVRSheetList<CVRApplicantCost, CVRApplicantCostMaintSheet> m_costs;
    double m_dApplicantTotal = 0;
};
