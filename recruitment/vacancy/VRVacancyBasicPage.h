#pragma once

#include "VRBaseVacancyPage.h"

// The vacancy's Main page: reference, post, status with its rules, dates and details. A
// new vacancy is entered here alone; a stored one keeps its reference and post.
class CVRVacancyBasicPage : public CVRBaseVacancyPage
{
public:
    CVRVacancyBasicPage();

    enum : int
    {
        IDD = 473,
        IDC_REFERENCE = 1616,
        IDC_POST_COMBO = 1548,
        IDC_POST_EDIT = 1618,
        IDC_STATUS = 1041,
        IDC_CLOSING_DATE = 1663,
        IDC_CLOSING_PICK = 1667,
        IDC_TARGET_DATE = 1495,
        IDC_TARGET_PICK = 1595,
        IDC_CREATED_DATE = 1668,
        IDC_CREATED_PICK = 1669,
        IDC_CLOSED_DATE = 1670,
        IDC_CLOSED_PICK = 1671,
        IDC_LOCATION = 1085,
        IDC_DEPARTMENT = 1665,
        IDC_SALARY_BAND = 1498,
        IDC_SPECIFIC_SALARY = 1001,
        IDS_INVALID_REF_CHARS = 1529,
    };

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // A status chosen in the combo: taken when the rules allow it, else refused with the
    // reason and the old status chosen again.
    void OnStatusChange();

private:
    bool IsNewVacancy() const;
    void EnableClosedDate(bool enable);
};
