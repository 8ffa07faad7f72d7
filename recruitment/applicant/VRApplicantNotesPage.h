#pragma once

#include "VRApplicantFieldsPage.h"

// The applicant's notes and rejection reason. The reason follows the stored applicant: it
// can be chosen only while the applicant is rejected, and a rejection recorded by an action
// since the window opened shows its reason (the window takes it, CVRApplicantView).
class CVRApplicantNotesPage : public CVRApplicantFieldsPage
{
public:
    CVRApplicantNotesPage();
    enum : int
    {
        IDD = 446,
        IDC_REJECTION_REASON = 1558,
    };

    bool OnSetActive() override;
    // Selects the reason, added to the list when it is not there.
    void ShowRejectionReason(const QString& reason);

protected:
    void OnRefresh() override;
};
