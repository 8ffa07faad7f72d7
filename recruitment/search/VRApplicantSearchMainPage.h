#pragma once

#include "VRSearchPage.h"

class CVRApplicantFilter;

// "Applicant Search": applicants by ID or surname prefix, rejected ones only when asked (a
// search by ID finds them anyway); Select opens the applicant window.
class CVRApplicantSearchMainPage : public CVRSearchPage
{
public:
    CVRApplicantSearchMainPage();

    enum : int
    {
        IDD = 464,
        IDC_ID = 1620,
        IDC_SURNAME = 1010,
        IDC_INCLUDE_REJECTED = 1668,
    };

    void DoDataExchange(CDataExchange* pDX) override;
    // The filter of the criteria as last exchanged.
    void FillFilter(CVRApplicantFilter& filter) const;

    QString m_strID;
    QString m_strSurname;
    bool m_bIncludeRejected = false;

protected:
    void Search() override;
    int SortCodeOf(int column) const override;
    void Open(const QString& key) override;

private:
    static int s_nLastClickedColumn;
};
