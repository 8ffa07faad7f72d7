#pragma once

#include "VRSearchView.h"

class CVRApplicantSearchMainPage;

// "Applicant Maintenance - Select Applicant": the applicant search in a window of its own.
class CVRApplicantSearchView : public CVRSearchView
{
    Q_OBJECT
public:
    CVRApplicantSearchView();

    enum : int
    {
        IDD = 422,
    };

    CVRApplicantSearchMainPage* GetApplicantPage() const;
};
