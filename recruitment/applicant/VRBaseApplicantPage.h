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
    // A command of the page acts for the applicant the window read, never for another user's
    // newcomer given his id after a delete.
    bool OnCmdMsg(int id, CCmdUI* ui) override;

    CVRApplicantDoc* Document() const;
    CVRApplicantView* View() const;

protected:
    CVRApplicant* m_pApplicant = nullptr;
};
