#pragma once

#include "VRBaseApplicantPage.h"
#include "VRFirstAction.h"

// The last page of the new-applicant wizard: the action the applicant starts with, its
// owner and date (the vacancy's closing date, or one typed), and its narrative.
class CVRApplicantFirstActionPage : public CVRBaseApplicantPage
{
public:
    CVRApplicantFirstActionPage();

    enum : int
    {
        IDD = 443,
        IDC_ACTION = 155,
        IDC_OWNER = 1564,
        IDC_CLOSING_DATE = 1714,
        IDC_SPECIFIC_DATE = 1715,
        IDC_DATE = 1095,
        IDC_DATE_PICK = 1654,
        IDC_NARRATIVE = 1716,
    };

    void SetFirstAction(CVRFirstAction* firstAction) { m_pFirstAction = firstAction; }

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void EnableDateControls();
    void OnSelChangeAction();

    // Its own record until the view points it at the working first action.
    CVRFirstAction m_own;
    CVRFirstAction* m_pFirstAction = &m_own;
};
