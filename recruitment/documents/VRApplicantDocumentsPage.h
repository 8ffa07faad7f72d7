#pragma once

#include "VRBaseApplicantPage.h"

class CVRDocumentList;

// "Documents" of a stored applicant: the letters and files kept with the applicant.
class CVRApplicantDocumentsPage : public CVRBaseApplicantPage
{
public:
    CVRApplicantDocumentsPage();
    ~CVRApplicantDocumentsPage() override;

    enum : int
    {
        IDD = 440,
    };

    bool OnInitDialog() override;
    bool OnSetActive() override;
    CVRDocumentList* Documents() const { return m_pDocuments; }

protected:
    void OnRefresh() override;

private:
    CVRDocumentList* m_pDocuments;
};
