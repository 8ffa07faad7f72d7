#pragma once

#include "RecordWindowPage.h"
#include "StandardCourseSet.h"

#include <memory>

class CComboPair;
class CNewCourseMainPage;

// Step 1 of diarying a course: a standard course from the catalogue, or an ad hoc course or
// conference with a code and description of its own, checked against the catalogue and the
// courses diaried before. A standard course fills step 2 with its details once chosen.
class CNewCourseInitialPage : public CRecordWindowPage
{
public:
    CNewCourseInitialPage();
    ~CNewCourseInitialPage() override;

    enum : int
    {
        IDD = 338,
        IDC_STANDARD = 1432,
        IDC_NON_STANDARD = 1434,
        IDC_STANDARD_CODE = 1435,
        IDC_STANDARD_DESCRIPTION = 1449,
        IDC_STANDARD_CODE_LABEL = 1561,
        IDC_STANDARD_DESCRIPTION_LABEL = 1562,
        IDC_CODE = 1219,
        IDC_DESCRIPTION = 1218,
        IDC_CODE_LABEL = 1563,
        IDC_DESCRIPTION_LABEL = 1564,
        IDC_CONFERENCE = 1171,
    };

    int m_nChoice = 0; // 0 standard, 1 non-standard
    QString m_strStandardCode;
    QString m_strStandardDescription;
    QString m_strCode;
    QString m_strDescription;
    bool m_bConference = false;
    bool m_bChoiceChanged = true;

    void SetMainPage(CNewCourseMainPage* page) { m_pMainPage = page; }
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void PageToRecord() override;

private:
    void EnableChoice(int choice);
    void OnChoiceChanged();
    // The checks of a code and description of a course of its own; false fails the exchange
    // (the message shown, the field focused).
    void CheckNonStandard(CDataExchange* pDX);

    CStandardCourseSet m_standardSet;
    std::unique_ptr<CComboPair> m_pPair;
    CNewCourseMainPage* m_pMainPage = nullptr;
};
