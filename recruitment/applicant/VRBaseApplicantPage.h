#pragma once

#include "VRRecordPage.h"

class CVRApplicant;
class CVRApplicantDoc;
class CVRApplicantView;

// The base of every page of the applicant window: the pages read and write the view's
// working applicant.
class CVRBaseApplicantPage : public CVRRecordPage
{
public:
    explicit CVRBaseApplicantPage(int templateId);

    void SetApplicant(CVRApplicant* applicant) { m_pApplicant = applicant; }
    CVRApplicant* Applicant() const { return m_pApplicant; }

    bool OnSetActive() override;

    CVRApplicantDoc* Document() const;
    CVRApplicantView* View() const;

protected:
    CVRApplicant* m_pApplicant = nullptr;
};
