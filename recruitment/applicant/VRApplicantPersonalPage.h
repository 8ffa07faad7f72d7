#pragma once

#include "VRApplicantFieldsPage.h"

// The applicant's date of birth, with the age it gives today (never stored), marital
// status, nationality, ethnic origin and disability.
class CVRApplicantPersonalPage : public CVRApplicantFieldsPage
{
public:
    CVRApplicantPersonalPage();
    enum : int
    {
        IDD = 447,
        IDC_DATE_OF_BIRTH = 1595,
        IDC_DATE_OF_BIRTH_PICK = 1587,
        IDC_AGE = 1596,
    };

    void UpdateAge();
    // "30 years 1 month"; empty when both are 0.
    static QString AgeText(int years, int months);

protected:
    void AfterCombosFilled() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
