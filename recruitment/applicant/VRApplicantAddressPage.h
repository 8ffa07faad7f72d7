#pragma once

#include "VRApplicantFieldsPage.h"

// The applicant's home address, telephones and email addresses.
class CVRApplicantAddressPage : public CVRApplicantFieldsPage
{
public:
    CVRApplicantAddressPage();
    enum : int
    {
        IDD = 437
    };
};
