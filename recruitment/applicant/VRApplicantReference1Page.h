/*
 * Declares a page whose behaviour comes entirely from the field-list base class.
 */
#pragma once

#include "VRApplicantFieldsPage.h"

// The applicant's first referee.
class CVRApplicantReference1Page : public CVRApplicantFieldsPage
{
public:
    CVRApplicantReference1Page();
    enum : int
    {
        IDD = 448
    };
};
