#pragma once

#include "VRBaseApplicantPage.h"

// The applicant's Main page: names, title and sex, the vacancy applied for (chosen among the
// open vacancies while the applicant is new, fixed afterwards), source and enquiry date.
class CVRApplicantBasicPage : public CVRBaseApplicantPage
{
public:
    CVRApplicantBasicPage();

    enum : int
    {
        IDD = 438,
        IDC_APPLICANT_REF = 1588,
        IDC_SURNAME = 1010,
        IDC_FORENAME = 1590,
        IDC_OTHER_NAMES = 1609,
        IDC_KNOWN_AS = 1610,
        IDC_TITLE = 1015,
        IDC_MALE = 1031,
        IDC_FEMALE = 1032,
        IDC_VACANCY_LABEL = 1770,
        IDC_VACANCY_COMBO = 1616,
        IDC_VACANCY_EDIT = 1549,
        IDC_POST = 1548,
        IDC_VACANCY_BUTTON = 1718,
        IDC_SOURCE = 1559,
        IDC_ENQUIRY_DATE = 1592,
        IDC_ENQUIRY_PICK = 1593,
        IDS_INVALID_NAME_CHARS = 1530,
        IDS_INVALID_CHARACTER = 186,
    };

    // Whether a title makes the applicant male (1), female (0), or says nothing (-1).
    static int SexOfTitle(const QString& title);

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    bool IsNewApplicant() const;
    void OnTitleChosen();
    void OnForenameChanged(const QString& forename);
    void OnVacancyChosen();
    void OnVacancyButton();

    QString m_strApplicantRef;
    QString m_strPreviousForename;
};
