/*
 * Declares a page whose behaviour comes entirely from the field-list base class.
 */
#pragma once

#include "VRApplicantFieldsPage.h"

// The applicant's second referee.
class CVRApplicantReference2Page : public CVRApplicantFieldsPage
{
public:
    CVRApplicantReference2Page();
    enum : int
    {
        IDD = 449
    };
};
