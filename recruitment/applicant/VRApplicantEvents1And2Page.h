#pragma once

#include "VRApplicantFieldsPage.h"

// The first two events of the applicant's recruitment (interviews, tests): type, date, time, place and who takes part.
class CVRApplicantEvents1And2Page : public CVRApplicantFieldsPage
{
public:
    CVRApplicantEvents1And2Page();
    enum : int
    {
        IDD = 441
    };
};
