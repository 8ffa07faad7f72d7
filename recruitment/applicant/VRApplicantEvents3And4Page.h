#pragma once

#include "VRApplicantFieldsPage.h"

// The third and fourth events of the applicant's recruitment.
class CVRApplicantEvents3And4Page : public CVRApplicantFieldsPage
{
public:
    CVRApplicantEvents3And4Page();
    enum : int
    {
        IDD = 442
    };
};
